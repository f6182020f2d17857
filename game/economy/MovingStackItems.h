#pragma once
// The item models of the carried stack: how many are shown follows the held count of its item
// kind. Any positive amount shows at least one model, `_maxValueForStack` or more shows all.
// Models are shown in list order (popping in from zero scale) and hidden from the top down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/ItemAsset.h"

namespace Game {

class MovingStackItems : public sq::Component {
    SQ_COMPONENT(MovingStackItems, "Game.Scripts.Economy.MovingStackItems")
public:
    void UpdateStack(int value);
    // ceil(clamp(value / maxValue, 0, 1) × modelCount), in whole numbers.
    static int TargetModelCount(int value, int maxValue, int modelCount);

    int CurrentNumberVisibleResources() const { return _currentNumberVisibleResources; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnInventoryChanged(const std::string& itemId);
    void ShowView(int index);
    void HideView(int index);

    int32_t _maxValueForStack = 50;
    sq::Ref<ItemAsset> _itemAsset;
    std::vector<sq::Ref<sq::GameObject>> _itemViews;
    float _scaleItemViewTime = 0.7f;
    int32_t _currentNumberVisibleResources = 0;
    sq::ScopedConnection _inventoryChanged;
};

}  // namespace Game
