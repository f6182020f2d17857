#pragma once
// The window templates of the UI factory and the holder they are created under; set next to
// the game controller in the editor and referenced by its _gameFactoryUIData.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"

namespace Game {

class GameFactoryUIData : public sq::Component {
    SQ_COMPONENT(GameFactoryUIData, "Game.Scripts.Upgrades.GameFactoryUIData")
public:
    sq::Ref<sq::Transform> HolderPopupWindows;
    sq::Ref<sq::Template> UpgradesWindowPrefab;
    sq::Ref<sq::Template> LiftWindowPrefab;
    sq::Ref<sq::Template> BuyLiftFloorWindowPrefab;
    sq::Ref<sq::Template> BuyNextLevelWindowPrefab;

    void VisitFields(sq::FieldVisitor& v) override {
        v("HolderPopupWindows", HolderPopupWindows);
        v("UpgradesWindowPrefab", UpgradesWindowPrefab);
        v("LiftWindowPrefab", LiftWindowPrefab);
        v("BuyLiftFloorWindowPrefab", BuyLiftFloorWindowPrefab);
        v("BuyNextLevelWindowPrefab", BuyNextLevelWindowPrefab);
    }
};

}  // namespace Game
