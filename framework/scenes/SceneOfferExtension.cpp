/*
 * Sends a finished offer to the transition the loader still holds or, when it holds none, into a
 * new switch whose duration of -1 stands for the settings' value.
 */
#include "framework/scenes/SceneOfferExtension.h"

#include "framework/core/ZUVDebug.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace ZUV::SceneManagement {

void SceneOfferExtension::CompleteOffer(ISceneOffer* offer) {
    if (auto h = SceneLoaderBase::GetTransitionHandler()) {
        h->CompleteOffer(offer);
        return;
    }
    const std::string suspended = SceneLoaderBase::GetSuspendedSceneName();
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader, "Complete Offer and continue load: " + suspended);
    SceneLoaderBase::SwitchToScene(suspended, -1);
}

}  // namespace ZUV::SceneManagement
