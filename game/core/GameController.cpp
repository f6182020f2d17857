/*
 * Builds the gameplay scene's objects in dependency order, ticks them each frame and reports
 * upgrades when the scene's controller goes away. Awake runs the creation once and keeps its
 * result in _created, which Update checks before touching anything. Objects receive raw pointers
 * to ones built earlier, while this controller owns them through unique_ptr, so moving a creation
 * step can hand out a null pointer.
 */
#include "game/core/GameController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "framework/ads/AdsManager.h"
#include "game/core/AssetsManager.h"
#include "game/core/AudioController.h"
#include "game/core/GameStateManager.h"
#include "game/economy/SpendResourceSpeedController.h"
#include "game/level/LevelContainer.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LoaderLevel.h"
#include "game/player/DivingAirTank.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/Player.h"
#include "game/player/ShowSinkingController.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/ObjectMovement.h"
#include "game/progression/ShowMoveToNextLevelController.h"
#include "game/tutorial/TutorialController.h"
#include "game/upgrades/GameFactoryUI.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindowsController.h"
#include "game/upgrades/UpgradeManager.h"

namespace Game {

namespace {
constexpr float kSinkingShowTime = 0.5f;
constexpr float kMoveToNextLevelShowTime = 2.0f;
}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the complete types.
GameController::GameController() = default;
GameController::~GameController() = default;

// Covers the authored references only; _levelContainer is also a Ref, but creation assigns it.
void GameController::VisitFields(sq::FieldVisitor& v) {
    v("_joystick", _joystick);
    v("_player", _player);
    v("_lift", _lift);
    v("_buyNextLevel", _buyNextLevel);
    v("_spendResourceSpeedController", _spendResourceSpeedController);
    v("_gameFactoryUIData", _gameFactoryUIData);
    v("_boatMovement", _boatMovement);
    v("_tutorialController", _tutorialController);
}

void GameController::Awake() {
    _created = CreateGameplayObjects();
}

bool GameController::CreateGameplayObjects() {
    ZUV::ADS::AdsManager::ShowSmallBanner();
    Instance();
    _popupWindowsController = std::make_unique<PopupWindowsController>();
    // The popup controller comes first because the factory UI takes its raw pointer.
    _gameFactoryUI = std::make_unique<GameFactoryUI>(_gameFactoryUIData, _popupWindowsController.get());

    SaveManagerPackage::GameState& gameState = SaveManagerPackage::GameStateManager::GameState();
    _loaderLevel = std::make_unique<LoaderLevel>(AssetsManager::LevelDB(), gameState.LevelStates);
    LevelContainer* container = nullptr;
    // Stopping here leaves the popup controller, factory UI and loader built but the air tank and
    // later objects null; _created stays false.
    if (!_loaderLevel->TryGetLevelContainer(container)) return false;  // the loader logged why

    _levelContainer = container;
    DivingDepthGauge* gauge = container->GetDivingDepthGauge();
    if (gauge && _player) gauge->Init(&_player->transform());
    _loaderLevel->CreateIsland();

    // The current level state must exist by now, since it is dereferenced here.
    _liftController =
        std::make_unique<LiftController>(container->GetLiftData(), *_loaderLevel->CurrentLevelState());
    if (_lift) _lift->Init(_liftController.get(), _gameFactoryUI.get());

    // Built before the player's Init, which takes the tank; gauge and lift may each be null.
    _divingAirTank = std::make_unique<DivingAirTank>(gauge, _lift.Get());
    if (_player) _player->Init(_joystick.Get(), _divingAirTank.get(), gauge, container->GetSpawnPoint());

    _showSinkingController = std::make_unique<ShowSinkingController>(kSinkingShowTime, _divingAirTank.get(),
                                                                     _player.Get(), _lift.Get());
    _showMoveToNextLevelController =
        std::make_unique<ShowMoveToNextLevelController>(kMoveToNextLevelShowTime, _player, _boatMovement);
    if (_buyNextLevel) _buyNextLevel->Init(_loaderLevel.get(), _showMoveToNextLevelController.get());

    AudioController* audio = AudioController::Instance();
    audio->TryStartSound(audio->AmbientAudio());
    // Comes last, so the tutorial starts with the level, lift, tank and player already set up.
    if (_tutorialController) _tutorialController->Init(_player);
    return true;
}

void GameController::Update() {
    if (!_created) return;  // creation stopped early: there is no level to tick
    const float delta = sq::Time::deltaTime();
    if (DivingDepthGauge* gauge = _levelContainer ? _levelContainer->GetDivingDepthGauge() : nullptr)
        gauge->DoUpdate(delta);
    // Needs no null check, because _created is true only after the tank was built. It ticks after
    // the gauge it was given.
    _divingAirTank->DoUpdate(delta);
    // Indexing with a fresh size() each pass lets a DoUpdate register another object: push_back
    // may reallocate the vector, which would invalidate a range-for's iterators. The newcomer is
    // ticked in the same frame.
    for (size_t i = 0; i < _doUpdateObjects.size(); ++i)
        _doUpdateObjects[i]->DoUpdate(delta);
}

void GameController::OnDestroy() {
    // Reads this controller's own level, never Instance(), which could build a new one now.
    auto* state = _loaderLevel ? _loaderLevel->CurrentLevelState() : nullptr;
    // The id is empty when creation stopped before a level state existed or the state has no id.
    UpgradeManager::Log(state && state->Id ? *state->Id : std::string());
    if (_popupWindowsController) _popupWindowsController->Destroy();
}

}  // namespace Game
