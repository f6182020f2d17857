#pragma once
// The pop-up counter over the diver: "+12" rows for the latest batches of items, one row per
// item kind, the newest kind last. It slides in at each update, stays `_timeShowCounter`
// seconds after the last one, then fades out and forgets its rows.
//   player->GetResourceCounter()->UpdateCounter(ItemInstance(money, 51));
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/ItemInstance.h"

namespace Game {

class RewardItemCell;

struct ResourceCounterData {
    sq::Ref<Game::ItemAsset> itemAsset;
    double value = 0.0;           // the amount shown: the newest batch, not a sum
    float timeVisibility = 0.0f;  // seconds left
};

class ResourceCounter : public sq::Component {
    SQ_COMPONENT(ResourceCounter, "Game.Scripts.Economy.ResourceCounter")
public:
    void UpdateCounter(const ItemInstance& item);

    // The rows, oldest first.
    const std::vector<ResourceCounterData>& GetItemCounterDatas() const { return _itemCounterDatas; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    float _startYPos = -50.0f;
    float _timeShowCounter = 2.0f;
    int32_t _maxNumberCounters = 3;

private:
    void ShowCells();
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void KillTweens();

    sq::Ref<sq::CanvasGroup> _canvasGroup;
    std::vector<sq::Ref<RewardItemCell>> _itemCells;
    sq::Ref<sq::Transform> _point;
    sq::Ref<sq::Transform> _parent;

    sq::Ref<sq::Transform> _myTransform;
    float _curTime = 0.0f;
    std::vector<ResourceCounterData> _itemCounterDatas;
    bool _isReset = true;
};

}  // namespace Game
