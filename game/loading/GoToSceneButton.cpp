/*
 * Turns a click into a scene change by name, with the typed name taking precedence over the enum
 * value.
 */
#include "game/loading/GoToSceneButton.h"

#include "engine/core/FieldVisitor.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace Game {

void GoToSceneButton::VisitFields(sq::FieldVisitor& v) {
    PointerClickBase::VisitFields(v);
    v("safeTarget", safeTarget);
    v("resetGameMode", resetGameMode);
    // The enum passes through an int and is copied back, so a visitor that writes fields also
    // updates target.
    int t = static_cast<int>(target);
    v("target", t);
    target = static_cast<Scenes>(t);
}

std::string GoToSceneButton::TargetName() const {
    return safeTarget.empty() ? std::string(SceneName(target)) : safeTarget;
}

void GoToSceneButton::Click(sq::PointerEventData&) {
    if (resetGameMode) ZUV::AnalyticsManager::game_mode = 0;
    ZUV::SceneManagement::SceneLoaderBase::SwitchToScene(TargetName(), -1);
}

}  // namespace Game
