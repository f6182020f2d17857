/*
 * Runs the loading scene as two timed routines with the consent question between them.
 * StartRoutine ends by asking whether consent is needed; the answer leads to the window or
 * straight to Init, and both meet in InitAfterGDPR, which starts the second routine. That one ends
 * by opening the map.
 */
#include "game/loading/LoadingScript.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "framework/loading/IPUtils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/core/GameStateManager.h"
#include "game/player/StatisticController.h"
#include "game/progression/MapSwitchManager.h"

namespace Game {

namespace {
void Progress(float p) {
    ZUV::SceneManagement::SceneLoaderBase::ChangeLoadProgress(p);
}
}  // namespace

void LoadingScript::VisitFields(sq::FieldVisitor& v) {
    v("GdprWindowUi", GdprWindowUi);
}

void LoadingScript::Start() {
    sq::Routines::Start(this, StartRoutine());
}

sq::Coroutine LoadingScript::StartRoutine() {
    InitBeforeGDPR();
    Progress(0.1f);
    co_await sq::WaitForSeconds{gdpr_delay};
    Progress(0.5f);
    // The answer may come after this component is destroyed, so the callback holds a Ref and tests
    // it instead of capturing this.
    IsNeedShowGDPR([ref = sq::Ref<LoadingScript>(this)](bool show) {
        if (!ref) return;
        if (show)
            ref->ShowGdpr();
        else
            ref->Init();
    });
}

void LoadingScript::IsNeedShowGDPR(std::function<void(bool)> done) {
    // With consent stored, done runs at once, inside this call, and no country lookup is made.
    if (SaveManagerPackage::GameStateManager::GameState().GeneralState.IsGDPRAccepted) {
        done(false);
        return;
    }
    ZUV::Utility::IPUtils::IsGDPRCountry(std::move(done));
}

void LoadingScript::ShowGdpr() {
    if (!GdprWindowUi) {
        sq::Debug::LogError("GdprWindowUi is null!!!");
        // No window asked, so no consent is recorded; loading goes on.
        InitAfterGDPR();
        return;
    }
    GdprWindowUi->Init([ref = sq::Ref<LoadingScript>(this)] {
        if (ref) ref->Init();
    });
}

void LoadingScript::Init() {
    // Also reached when no window was needed, so the flag is set then too and later checks skip
    // the lookup.
    SaveManagerPackage::GameStateManager::GameState().GeneralState.IsGDPRAccepted = true;
    InitAfterGDPR();
}

void LoadingScript::InitBeforeGDPR() {
    InitBeforeGDPRAlreadyComplete = true;
}

void LoadingScript::InitAfterGDPR() {
    if (InitAfterGDPRAlreadyComplete) return;
    // Set before the routine starts, so a second call during its waits cannot start another.
    InitAfterGDPRAlreadyComplete = true;
    sq::Routines::Start(this, AfterGDPRRoutine());
}

sq::Coroutine LoadingScript::AfterGDPRRoutine() {
    co_await sq::WaitForSeconds{step_delay};
    Progress(0.7f);
    co_await sq::WaitForSeconds{step_delay};
    // Called for its effect; the returned instance is not used.
    StatisticController::Instance();
    Progress(0.85f);
    co_await sq::WaitForSeconds{step_delay};
    Progress(1.0f);
    Proceed();
}

void LoadingScript::Proceed() {
    MapManagerPackage::MapSwitchManager::LoadStartScene();
}

}  // namespace Game
