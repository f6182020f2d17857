/*
 * Calls StaticType on Transform and Camera and discards the results.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

namespace sq {

void RegisterCoreTypes() {
    Transform::StaticType();
    Camera::StaticType();
}

}  // namespace sq
