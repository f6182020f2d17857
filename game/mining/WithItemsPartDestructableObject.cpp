#include "game/mining/WithItemsPartDestructableObject.h"

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ResourceCounter.h"
#include "game/mining/MiningFlights.h"
#include "game/mining/MiningSceneLookup.h"
#include "game/player/Player.h"

namespace Game {

// The piece's arc to the diver: lerp from start to end plus 4h(t - t^2) upwards.
// Seam: the carried-stack module's MovingParabolaLogic does the same; switch to it once it is
// published.
class PieceParabolaFlight {
public:
    explicit PieceParabolaFlight(sq::Transform* transform) : _transform(transform) {}

    void MoveTime(sq::Vector3 endPoint, float height, float time, std::function<void()> onEndMoving) {
        sq::Transform* t = _transform.Get();
        _startPoint = t ? t->position() : sq::Vector3::zero();
        _endPoint = endPoint;
        _height = height;
        _timeFlight = time;
        // The first update after the call lands near t = 0.
        _curTime = -sq::Time::deltaTime();
        _onEndMoving = std::move(onEndMoving);
        _isMoveInParabola = true;
    }
    void Stop() { _isMoveInParabola = false; }
    void DoUpdate() {
        if (!_isMoveInParabola) return;
        _curTime += sq::Time::deltaTime();
        float t = _timeFlight > 0 ? std::clamp(_curTime / _timeFlight, 0.0f, 1.0f) : 1.0f;
        if (sq::Transform* transform = _transform.Get())
            transform->SetPosition(Parabola(_startPoint, _endPoint, _height, t));
        if (_curTime >= _timeFlight) {
            _isMoveInParabola = false;
            if (auto onEnd = std::move(_onEndMoving)) onEnd();
        }
    }
    static sq::Vector3 Parabola(sq::Vector3 start, sq::Vector3 end, float height, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        sq::Vector3 point = start + (end - start) * t;
        point.y += 4 * height * t - 4 * height * t * t;
        return point;
    }

private:
    sq::Ref<sq::Transform> _transform;
    bool _isMoveInParabola = false;
    float _timeFlight = 0;
    float _curTime = 0;
    float _height = 0;
    sq::Vector3 _startPoint, _endPoint;
    std::function<void()> _onEndMoving;
};

WithItemsPartDestructableObject::WithItemsPartDestructableObject() = default;
WithItemsPartDestructableObject::~WithItemsPartDestructableObject() = default;

void WithItemsPartDestructableObject::Init(bool isAlwaysLaunch) {
    PartDestructableObject::Init(isAlwaysLaunch);
    _movingParabolaLogic = std::make_unique<PieceParabolaFlight>(&transform());
}

void WithItemsPartDestructableObject::MoveToCollector(const ItemInstance& item, float time, float height) {
    BreakOff();
    _item = item;
    _isMove = true;
    if (!_movingParabolaLogic) _movingParabolaLogic = std::make_unique<PieceParabolaFlight>(&transform());
    Player* player = FindScenePlayer();
    // The target is where the pick-up point is now; the piece does not chase the diver.
    sq::Vector3 target = player ? player->DummyPickUpItem()->position() : transform().position();
    _movingParabolaLogic->MoveTime(target, height, time,
                                   [self = sq::Ref<WithItemsPartDestructableObject>(this)] {
                                       if (WithItemsPartDestructableObject* part = self.Get())
                                           part->OnEndMove();
                                   });
    UpdateView(false, true);
}

void WithItemsPartDestructableObject::Update() {
    if (_isMove && _movingParabolaLogic) _movingParabolaLogic->DoUpdate();
}

void WithItemsPartDestructableObject::OnEndMove() {
    _isMove = false;
    PayItem();
    Hide();
}

void WithItemsPartDestructableObject::PayItem() {
    ItemAsset* asset = _item.ItemAsset.Get();
    if (!asset) return;
    InventoryManager::AddToItem(asset->Id, _item.Count);
    Player* player = FindScenePlayer();
    sq::Vector3 from = player ? player->DummyPickUpItem()->position() : transform().position();
    MiningFlights::ShowMoveToUI(asset, from, static_cast<int>(_item.Count));
    if (ResourceCounter* counter = player ? player->GetResourceCounter() : nullptr)
        counter->UpdateCounter(_item);
}

void WithItemsPartDestructableObject::Respawn() {
    if (_isMove) {
        // Cut short by the respawn: the item is paid now, and the flight's end (which would
        // hide the respawned piece) never comes.
        _isMove = false;
        if (_movingParabolaLogic) _movingParabolaLogic->Stop();
        PayItem();
    }
    PartDestructableObject::Respawn();
}

}  // namespace Game
