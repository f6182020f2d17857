#pragma once
// The head-up display's item panels; flying item icons aim at them.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/Singleton.h"
#include "game/economy/InventoryPanelUI.h"
#include "game/economy/ItemAsset.h"

namespace Game {

class InventoryHud : public GeneralPackage::Singleton<InventoryHud> {
    SQ_COMPONENT(InventoryHud, "Game.Scripts.Economy.InventoryHud")
public:
    // The screen position of the first listed panel of that kind; the zero vector (and a log
    // line) when there is none.
    sq::Vector3 GetPositionItemOnScreen(const Game::ItemAsset* asset) const;

    void VisitFields(sq::FieldVisitor& v) override { v("_panels", _panels); }

private:
    std::vector<sq::Ref<InventoryPanelUI>> _panels;
};

}  // namespace Game
