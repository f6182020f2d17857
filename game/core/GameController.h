#pragma once
// The gameplay scene's one controller. At creation it builds the gameplay objects in a fixed
// order; each frame it ticks the depth gauge, the air tank and every registered IDoUpdate; and
// it is the registry through which other parts reach the level, the diver, the lift, the air
// tank and the popup windows. The dive events are static, so they outlive a scene reload.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IDoUpdate.h"
#include "game/core/Singleton.h"

namespace sq {
class FloatingJoystick;
}

namespace Tutorial {
class TutorialController;
}

namespace Game {
class Player;
class Lift;
class BuyNextLevel;
class SpendResourceSpeedController;
class GameFactoryUIData;
class ObjectMovement;
class LoaderLevel;
class LevelContainer;
class DivingAirTank;
class LiftController;
class ShowSinkingController;
class ShowMoveToNextLevelController;
class PopupWindowsController;
class GameFactoryUI;
}  // namespace Game

namespace Game {

class GameController : public GeneralPackage::Singleton<GameController> {
    SQ_COMPONENT_ORDER(GameController, "Game.Scripts.Controllers.GameController", -1)
public:
    GameController();
    ~GameController() override;

    static sq::Event<>& OnStartDiving();
    static sq::Event<>& OnEndDiving();
    static sq::Event<>& OnMoveToNextLevelStarted();
    static void NotifyStartDiving();
    static void NotifyEndDiving();
    static void NotifyMoveToNextLevelStarted();

    // Appends to the frame-tick list; no removal, duplicates tick twice.
    void AddDoUpdateObject(GeneralPackage::IDoUpdate* object);
    // Id of the current level; empty when none is loaded.
    static std::string GetCurrentLevelId();

    // Built at creation (none when creation stopped early).
    LoaderLevel* GetLoaderLevel() const { return _loaderLevel.get(); }
    LevelContainer* GetLevelContainer() const { return _levelContainer.Get(); }
    DivingAirTank* GetDivingAirTank() const { return _divingAirTank.get(); }
    LiftController* GetLiftController() const { return _liftController.get(); }
    ShowSinkingController* GetShowSinkingController() const { return _showSinkingController.get(); }
    ShowMoveToNextLevelController* GetShowMoveToNextLevelController() const {
        return _showMoveToNextLevelController.get();
    }
    PopupWindowsController* GetPopupWindowsController() const { return _popupWindowsController.get(); }
    GameFactoryUI* GetGameFactoryUI() const { return _gameFactoryUI.get(); }

    // Authored references.
    Player* GetPlayer() const { return _player.Get(); }
    Lift* GetLift() const { return _lift.Get(); }
    SpendResourceSpeedController* GetSpendResourceSpeedController() const {
        return _spendResourceSpeedController.Get();
    }
    Tutorial::TutorialController* GetTutorialController() const { return _tutorialController.Get(); }
    // True when every creation step ran.
    bool IsCreated() const { return _created; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CreateGameplayObjects();

    sq::Ref<sq::FloatingJoystick> _joystick;
    sq::Ref<Player> _player;
    sq::Ref<Lift> _lift;
    sq::Ref<BuyNextLevel> _buyNextLevel;
    sq::Ref<SpendResourceSpeedController> _spendResourceSpeedController;
    sq::Ref<GameFactoryUIData> _gameFactoryUIData;
    sq::Ref<ObjectMovement> _boatMovement;
    sq::Ref<Tutorial::TutorialController> _tutorialController;

    std::unique_ptr<LoaderLevel> _loaderLevel;
    sq::Ref<LevelContainer> _levelContainer;
    std::unique_ptr<DivingAirTank> _divingAirTank;
    std::unique_ptr<LiftController> _liftController;
    std::unique_ptr<ShowSinkingController> _showSinkingController;
    std::unique_ptr<ShowMoveToNextLevelController> _showMoveToNextLevelController;
    std::unique_ptr<PopupWindowsController> _popupWindowsController;
    std::unique_ptr<GameFactoryUI> _gameFactoryUI;
    std::vector<GeneralPackage::IDoUpdate*> _doUpdateObjects;
    bool _created = false;
};

}  // namespace Game
