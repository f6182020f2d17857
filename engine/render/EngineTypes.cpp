/*
 * Calls the type registration of each engine module in turn, core first and rendering last, so
 * that one call covers all seven.
 */
#include "engine/render/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITypes.h"

namespace sq {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterResourceTypes();
    RegisterPhysicsTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterUITypes();
    RegisterRenderTypes();
}

}  // namespace sq
