#pragma once
// A head-up display panel showing the held count of one item kind. With a condition it stays
// hidden until the condition is ready (then shows for good); without one it shows at once.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/economy/ItemAsset.h"
#include "game/economy/PanelUI.h"
#include "game/progression/ConditionData.h"

namespace Game {

class InventoryPanelUI : public PanelUI {
    SQ_COMPONENT(InventoryPanelUI, "Game.Scripts.Economy.InventoryPanelUI")
public:
    Game::ItemAsset* GetItemAsset() const { return _itemAsset.Get(); }
    bool IsReady() const { return _isReady; }
    // Prefix + the held count in its plain text form (counts are whole: 1234 -> "1234").
    void Refresh();

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnInventoryChanged(const std::string& itemId);
    void OnConditionUpdated();

    sq::Ref<Game::ItemAsset> _itemAsset;
    sq::Ref<sq::Image> _icon;
    std::unique_ptr<Conditions::ConditionData> _conditionData;
    bool _isReady = false;

    sq::ScopedConnection _inventoryChanged;
    sq::ScopedConnection _conditionHandler;
    sq::ScopedConnection _conditionRefresh;
};

}  // namespace Game
