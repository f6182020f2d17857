/*
 * Shows a burst of item icons on the screen canvas, each flying in two legs. ShowMoveToUI turns
 * the world position into a screen point, takes icons from FlightItemPool and tweens each one to a
 * random offset. The end of that tween calls FlyToHud, which looks up the second leg in the shared
 * Trips list and finally gives the icon back to the pool.
 */
#include "game/economy/UIFlightItemsLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetsManager.h"
#include "game/economy/FlightItemPool.h"
#include "game/economy/InventoryHud.h"
#include "game/economy/ItemAsset.h"
#include "game/mining/RandomUtils.h"

namespace Game {

namespace {

sq::GameObject* SpawnIcon(const sq::Template* prefab, sq::Transform* holder, sq::Vector3 start,
                          const ItemAsset& asset) {
    sq::GameObject* icon = FlightItemPool::Take(prefab, holder);
    if (!icon) return nullptr;
    // Aligned first, so that the start position is not taken back by the authored one.
    if (auto* rect = icon->GetComponent<sq::RectTransform>()) rect->SyncWithParents();
    icon->transform().SetPosition(start);
    // An asset without a sprite leaves the image's current one in place.
    if (auto* image = icon->GetComponentInChildren<sq::Image>(true); image && !asset.Sprite.empty())
        image->sprite = asset.Sprite.name;
    return icon;
}

// Where each icon in flight goes after its scatter. The tween's callback captures only the
// booking's index: a larger capture would make its std::function allocate for every icon.
// A booking is free once its icon is gone (arrived and parked, or destroyed with its scene).
struct Trip {
    sq::Ref<sq::Transform> icon;
    sq::Vector3 target;
    float time = 0;
};

// The list is allocated once and never freed, so the references in it are not destroyed at program
// exit. The reserve lets 64 bookings exist before the vector has to grow.
std::vector<Trip>& Trips() {
    static auto* trips = [] {
        auto* t = new std::vector<Trip>();
        t->reserve(64);
        return t;
    }();
    return *trips;
}

// Reuses the first entry whose icon reference is empty and appends only when all are taken.
// Entries are never erased, so an index held by a tween callback stays in range.
uint32_t Book(sq::Transform* icon, sq::Vector3 target, float time) {
    auto& trips = Trips();
    for (uint32_t i = 0; i < trips.size(); ++i)
        if (!trips[i].icon) {
            trips[i] = {sq::Ref<sq::Transform>(icon), target, time};
            return i;
        }
    trips.push_back({sq::Ref<sq::Transform>(icon), target, time});
    return static_cast<uint32_t>(trips.size() - 1);
}

void FlyToHud(uint32_t booking) {
    // Copied, not referenced: the entry is released on the next line and may be booked again while
    // this icon is still on its second leg.
    Trip trip = Trips()[booking];
    Trips()[booking].icon.Reset();
    sq::Transform* t = trip.icon.Get();
    if (!t) return;
    sq::Tween::Move(t, trip.target, trip.time).OnComplete([icon = trip.icon] {
        if (sq::Transform* arrived = icon.Get()) FlightItemPool::Give(&arrived->gameObject());
    });
}

}  // namespace

UIFlightItemsLogic::UIFlightItemsLogic(const UIFlightItemData& data, sq::Camera* camera)
    : _data(data), _camera(camera) {}

// With distances 100 and 200, r = (0.5, -0.25) gives (150, -125). Zero counts as positive, so no
// icon stays at the start: an axis value of 0 gives +100.
sq::Vector2 UIFlightItemsLogic::ScatterOffset(sq::Vector2 r) const {
    auto axis = [this](float v) {
        float sign = v < 0 ? -1.0f : 1.0f;
        return sign * (_data.MinScatterSprites +
                       std::min(std::fabs(v), 1.0f) * (_data.MaxScatterSprites - _data.MinScatterSprites));
    };
    return {axis(r.x), axis(r.y)};
}

void UIFlightItemsLogic::ShowMoveToUI(const std::string& itemId, sq::Vector3 positionInWorld, int quantity) {
    ItemAsset* asset = nullptr;
    if (!AssetsManager::TryGetItemAsset(itemId, asset)) return;
    ShowMoveToUI(asset, positionInWorld, quantity);
}

void UIFlightItemsLogic::ShowMoveToUI(const ItemAsset* itemAsset, sq::Vector3 positionInWorld, int quantity) {
    if (!itemAsset) return;
    // With a maximum of 5, a quantity of 12 shows 5 icons and 3 shows 3; zero or less shows none.
    const int count = std::min(quantity, _data.MaxNumberItem);
    if (count <= 0) return;
    sq::Camera* camera = _camera.Get();
    if (!camera) {
        sq::Debug::LogWarning(
            "UIFlightItemsLogic: no camera; set CameraController's _camera to show item icons");
        return;
    }
    const sq::Template* prefab = _data.SpriteDummyPrefab.Get();
    if (!prefab) {
        sq::Debug::LogError("UIFlightItemsLogic: SpriteDummyPrefab is not set on FlightItemsController");
        return;
    }
    sq::Vector3 screen = camera->WorldToScreenPoint(positionInWorld);
    // The depth from the projection is dropped, so the icons start at z 0.
    const sq::Vector3 start{screen.x, screen.y, 0};
    // Read once for the whole burst: icons already on their way do not follow a panel that moves
    // later.
    const sq::Vector3 target = InventoryHud::Instance()->GetPositionItemOnScreen(itemAsset);

    const float scatterTime = _data.TimeScatterSprites;
    const float toHudTime = _data.TimeFlightToHud;
    for (int i = 0; i < count; ++i) {
        sq::GameObject* icon = SpawnIcon(prefab, _data.HolderInUI.Get(), start, *itemAsset);
        if (!icon) return;
        sq::Vector2 offset = ScatterOffset(RandomUtils::InsideUnitCircle());
        // Booked before the tween starts, because its callback carries nothing but this index.
        const uint32_t booking = Book(&icon->transform(), target, toHudTime);
        sq::Tween::Move(&icon->transform(), start + sq::Vector3{offset.x, offset.y, 0}, scatterTime)
            .OnComplete([booking] { FlyToHud(booking); });
    }
}

}  // namespace Game
