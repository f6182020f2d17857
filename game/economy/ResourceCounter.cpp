/*
 * Shows recent item amounts as rows that slide in and later fade out together. UpdateCounter edits
 * the row list, fills the cells and restarts both the timer and the tweens; Update then runs the
 * timer and starts the fade, whose end empties the list. The timer belongs to the whole counter,
 * while timeVisibility belongs to a row and decides whether it survives the next UpdateCounter.
 */
#include "game/economy/ResourceCounter.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/CameraController.h"

#include "game/progression/RewardItemCell.h"

namespace Game {

namespace {
// The fade-in is shorter than the slide, so the rows are fully opaque while still moving.
constexpr float kFadeInTime = 0.1f;
constexpr float kSlideTime = 0.3f;
constexpr float kFadeOutTime = 0.3f;
}  // namespace

void ResourceCounter::VisitFields(sq::FieldVisitor& v) {
    v("_canvasGroup", _canvasGroup);
    v("_itemCells", _itemCells);
    v("_startYPos", _startYPos);
    v("_timeShowCounter", _timeShowCounter);
    v("_maxNumberCounters", _maxNumberCounters);
    v("_point", _point);
    v("_parent", _parent);
}

void ResourceCounter::Start() {
    _myTransform = &transform();
    SetAlpha(0.0f);
}

void ResourceCounter::UpdateCounter(const ItemInstance& item) {
    if (!_myTransform) _myTransform = &transform();  // updated before its first frame
    _curTime = 0.0f;
    // Allows Update to start one more fade-out for this showing.
    _isReset = false;

    // Expired rows stay on screen until this point: with 2 seconds per row, one added at 0 s and
    // not renewed is dropped by an update at 2.5 s, even if another at 1.5 s kept the counter
    // open.
    std::erase_if(_itemCounterDatas, [](const ResourceCounterData& d) { return d.timeVisibility <= 0.0f; });
    ResourceCounterData entry;
    auto same = std::find_if(_itemCounterDatas.begin(), _itemCounterDatas.end(),
                             [&](const ResourceCounterData& d) { return d.itemAsset == item.ItemAsset; });
    // A kind already listed is taken out and added again at the end, which keeps the newest last
    // and gives it a single row.
    if (same != _itemCounterDatas.end()) {
        entry = *same;
        _itemCounterDatas.erase(same);
    } else {
        entry.itemAsset = item.ItemAsset;
    }
    // Makes room before adding: with a maximum of 3 and 3 rows, the oldest goes. The new row is
    // added even if the maximum is 0.
    while (!_itemCounterDatas.empty() && static_cast<int32_t>(_itemCounterDatas.size()) >= _maxNumberCounters)
        _itemCounterDatas.erase(_itemCounterDatas.begin());
    entry.timeVisibility = _timeShowCounter;
    entry.value = item.Count;
    _itemCounterDatas.push_back(entry);

    SetAlpha(0.0f);
    ShowCells();

    // Must come before the new tweens. A fade-out still running would otherwise work against the
    // fade-in and clear the row just added when it completes.
    KillTweens();
    sq::Transform* t = _myTransform.Get();
    t->SetLocalPosition(sq::Vector3(0.0f, _startYPos, 0.0f));
    if (sq::CanvasGroup* group = _canvasGroup.Get())
        sq::Tween::Alpha(
            group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
            kFadeInTime)
            .From(0.0f);
    sq::Tween::LocalMoveY(t, 0.0f, kSlideTime);
}

void ResourceCounter::ShowCells() {
    // Hides every cell first, so none keeps a row from a longer list.
    for (const sq::Ref<RewardItemCell>& cell : _itemCells)
        if (RewardItemCell* c = cell.Get()) c->Hide();
    const size_t shown = std::min(_itemCells.size(), _itemCounterDatas.size());
    for (size_t i = 0; i < shown; ++i) {
        RewardItemCell* cell = _itemCells[i].Get();
        if (!cell) continue;
        cell->Init(_itemCounterDatas[i].itemAsset.Get(), _itemCounterDatas[i].value, "+", "");
        cell->Show();
    }
}

void ResourceCounter::Update() {
    const float dt = sq::Time::deltaTime();
    if (_curTime >= _timeShowCounter) {
        // The timer stays past its limit once reached, so this flag keeps the fade from restarting
        // each frame.
        if (!_isReset) {
            _isReset = true;
            if (sq::CanvasGroup* group = _canvasGroup.Get()) {
                sq::Tween::Alpha(
                    group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); },
                    0.0f, kFadeOutTime)
                    .From(1.0f)
                    .OnComplete([this] { _itemCounterDatas.clear(); });
            } else {
                // Without a canvas group there is no fade to wait for, so the rows go at once.
                _itemCounterDatas.clear();
            }
        }
    } else {
        _curTime += dt;
    }
    for (ResourceCounterData& d : _itemCounterDatas)
        d.timeVisibility -= dt;
}

void ResourceCounter::LateUpdate() {
    sq::Transform* point = _point.Get();
    sq::Transform* parent = _parent.Get();
    if (!point || !parent) return;
    // Without a camera the parent stays where it was last placed.
    const sq::Camera* camera = CameraController::Instance()->Camera();
    if (camera) parent->SetPosition(camera->WorldToScreenPoint(point->position()));
}

void ResourceCounter::SetAlpha(float alpha) {
    if (sq::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

float ResourceCounter::GetAlpha() const {
    const sq::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->GetAlpha() : 0.0f;
}

void ResourceCounter::KillTweens() {
    if (sq::CanvasGroup* group = _canvasGroup.Get()) sq::Tween::Kill(group);
    if (sq::Transform* t = _myTransform.Get()) sq::Tween::Kill(t);
}

}  // namespace Game
