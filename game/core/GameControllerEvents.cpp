#include "game/core/GameController.h"

#include "game/level/LoaderLevel.h"

// The dive events and the registry queries, apart from the creation steps, so that parts which
// only raise or listen do not pull in the whole gameplay set-up.
namespace Game {

sq::Event<>& GameController::OnStartDiving() {
    static sq::Event<> e;
    return e;
}
sq::Event<>& GameController::OnEndDiving() {
    static sq::Event<> e;
    return e;
}
sq::Event<>& GameController::OnMoveToNextLevelStarted() {
    static sq::Event<> e;
    return e;
}

void GameController::NotifyStartDiving() {
    if (OnStartDiving().ListenerCount() > 0) OnStartDiving().Invoke();
}
void GameController::NotifyEndDiving() {
    if (OnEndDiving().ListenerCount() > 0) OnEndDiving().Invoke();
}
void GameController::NotifyMoveToNextLevelStarted() {
    if (OnMoveToNextLevelStarted().ListenerCount() > 0) OnMoveToNextLevelStarted().Invoke();
}

void GameController::AddDoUpdateObject(GeneralPackage::IDoUpdate* object) {
    _doUpdateObjects.push_back(object);
}

std::string GameController::GetCurrentLevelId() {
    // Never builds a controller: at teardown or after quit there may be none.
    if (!IsAwake()) return {};
    LoaderLevel* loader = Instance()->GetLoaderLevel();
    auto* state = loader ? loader->CurrentLevelState() : nullptr;
    return state && state->Id ? *state->Id : std::string();
}

}  // namespace Game
