#pragma once
// Makes the windows of the upgrade places from one template, under its own transform (a
// screen canvas of the map's HUD).
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "game/core/Singleton.h"

namespace Game {

class UpgradePlaceWindow;

class UpgradePlaceWindowsHolder : public GeneralPackage::Singleton<UpgradePlaceWindowsHolder> {
    SQ_COMPONENT(UpgradePlaceWindowsHolder, "Game.Scripts.Upgrades.UpgradePlaceWindowsHolder")
public:
    sq::Ref<sq::Template> UpgradePlaceWindowPrefab;

    // A new window, not yet initialised; none (and an error line) without a usable template.
    static UpgradePlaceWindow* Create();

    void VisitFields(sq::FieldVisitor& v) override {
        v("UpgradePlaceWindowPrefab", UpgradePlaceWindowPrefab);
    }
};

}  // namespace Game
