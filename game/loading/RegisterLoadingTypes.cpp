/*
 * Touches the framework's scene types first, then the loading manager and the loading script.
 */
#include "game/loading/RegisterLoadingTypes.h"

#include "framework/scenes/RegisterSceneTypes.h"
#include "game/loading/LoadingManager.h"
#include "game/loading/LoadingScript.h"

namespace Game {

void RegisterLoadingTypes() {
    ZUV::RegisterSceneTypes();
    LoadingManager::StaticType();
    LoadingScript::StaticType();
}

}  // namespace Game
