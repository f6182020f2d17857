/*
 * Lays out the scale's lines and scrolls them as the diver rises and sinks. Awake only queues
 * SetUp for the end of the frame; SetUp measures the strip, builds the alpha zones and spawns the
 * lines, and Update does nothing until `_isSetUp` is true. From then on Update shifts the lines by
 * the diver's change in height, and UpdateAlphas fades them by their new positions. Lines, zones
 * and limits share one range, from minus half the strip's height to plus half.
 */
#include "game/player/DepthMoverUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoroutineController.h"
#include "game/player/DiveLookup.h"
#include "game/player/Player.h"

namespace Game {

namespace {

// The strip's size is known only once the frame's layout ran.
sq::Coroutine SetUpAtEndOfFrame(sq::Ref<DepthMoverUI> mover, void (*setUp)(DepthMoverUI&)) {
    co_await sq::WaitForEndOfFrame{};
    if (DepthMoverUI* m = mover.Get()) setUp(*m);
}

ChangeAlphaData MakeZone(float height, float min, float max, float zeroMin, float zeroMax) {
    // Turns a share of the strip into a position around its centre: at height 200, 0 gives -100,
    // 0.5 gives 0 and 1 gives 100.
    auto at = [height](float p) { return height * p - height / 2; };
    ChangeAlphaData zone;
    zone._minChangeAlphaPosition = at(min);
    zone._maxChangeAlphaPosition = at(max);
    zone._minZeroAlphaPosition = at(zeroMin);
    zone._maxZeroAlphaPosition = at(zeroMax);
    return zone;
}

}  // namespace

std::vector<ChangeAlphaData> DepthMoverUI::MakeAlphaZones(float height, const StartChangeAlphaData& border,
                                                          const StartChangeAlphaData& center) {
    // The sizes are shares of the height. At height 200 a center StartChangeAlphaSize of 0.4 spans
    // 0.3 to 0.7 of the strip, which is -40 to 40.
    return {
        MakeZone(height, 0, border.StartChangeAlphaSize, 0, border.ZeroAlphaSize),
        MakeZone(height, 0.5f - center.StartChangeAlphaSize / 2, 0.5f + center.StartChangeAlphaSize / 2,
                 0.5f - center.ZeroAlphaSize / 2, 0.5f + center.ZeroAlphaSize / 2),
        MakeZone(height, 1 - border.StartChangeAlphaSize, 1, 1 - border.ZeroAlphaSize, 1),
    };
}

float DepthMoverUI::AlphaAt(const std::vector<ChangeAlphaData>& zones, float y) {
    for (const ChangeAlphaData& zone : zones)
        if (zone.InRange(y)) return zone.GetAlpha(y);
    return 1;
}

void DepthMoverUI::VisitFields(sq::FieldVisitor& v) {
    v("_itemsCount", _itemsCount);
    v("_itemPrefab", _itemPrefab);
    v("_parent", _parent);
    v("_moveSpeed", _moveSpeed);
    v("_centerChangeAlphaData", _centerChangeAlphaData);
    v("_borderChangeAlphaData", _borderChangeAlphaData);
}

void DepthMoverUI::Init(sq::Transform* diver) {
    _diver = diver;
    _initialized = true;
}

void DepthMoverUI::Awake() {
    _setUpRoutine = GeneralPackage::CoroutineController::Instance()->StartChildCoroutine(
        SetUpAtEndOfFrame(sq::Ref<DepthMoverUI>(this), [](DepthMoverUI& m) { m.SetUp(); }));
}

void DepthMoverUI::OnDestroy() {
    // The routine was started on the shared controller and not on this component, so it is stopped
    // by hand.
    _setUpRoutine.Stop();
}

float DepthMoverUI::StripHeight() const {
    const sq::RectTransform* rect = GetComponent<sq::RectTransform>();
    return rect ? rect->rect().height : 0.0f;
}

void DepthMoverUI::SetUp() {
    if (!_initialized) {
        Player* player = DiveLookup::GetPlayer();
        Init(player ? &player->transform() : nullptr);
    }
    _height = StripHeight();
    _minY = -_height / 2;
    _maxY = _height / 2;
    // Without a starting height the first Update would take the diver's whole height as one step
    // and throw the lines off the strip.
    if (sq::Transform* diver = _diver.Get()) _lastDiverY = diver->position().y;
    _zones = MakeAlphaZones(_height, _borderChangeAlphaData, _centerChangeAlphaData);
    const sq::Template* prefab = _itemPrefab.Get();
    if (!prefab && _itemsCount > 0)
        sq::Debug::LogError("DepthMoverUI: _itemPrefab is not set; the depth scale shows no lines");
    // Height 200 and 4 lines give a spacing of 50 and lines at -100, -50, 0 and 50. None is put at
    // 100, because wrapping makes the two ends the same place.
    float spacing = _itemsCount > 0 ? _height / static_cast<float>(_itemsCount) : 0.0f;
    for (int i = 0; prefab && i < _itemsCount; ++i) {
        DepthMoverItemUI* item = sq::Resources::Instantiate<DepthMoverItemUI>(prefab, _parent.Get());
        if (!item) {
            sq::Debug::LogError(
                "DepthMoverUI: _itemPrefab has no DepthMoverItemUI; the depth scale shows no lines");
            break;
        }
        sq::Vector3 p = item->transform().localPosition();
        p.y = spacing * static_cast<float>(i) - _height / 2;
        item->transform().SetLocalPosition(p);
        _items.emplace_back(item);
    }
    _isSetUp = true;
    UpdateAlphas();
}

void DepthMoverUI::Update() {
    if (!_isSetUp) return;
    sq::Transform* diver = _diver.Get();
    if (!diver) return;
    float y = diver->position().y;
    float d = y - _lastDiverY;
    _lastDiverY = y;
    for (const sq::Ref<DepthMoverItemUI>& ref : _items) {
        DepthMoverItemUI* item = ref.Get();
        if (!item) continue;
        sq::Vector3 p = item->transform().localPosition();
        p.y += _moveSpeed * d;
        // A line wraps by one strip height per frame, which is enough while a frame's shift stays
        // below that height. At height 200 a line that reaches 104 goes to -96.
        if (p.y > _maxY)
            p.y -= _height;
        else if (p.y < _minY)
            p.y += _height;
        item->transform().SetLocalPosition(p);
    }
    UpdateAlphas();
}

void DepthMoverUI::UpdateAlphas() {
    for (const sq::Ref<DepthMoverItemUI>& ref : _items)
        if (DepthMoverItemUI* item = ref.Get())
            item->SetAlpha(AlphaAt(_zones, item->transform().localPosition().y));
}

}  // namespace Game
