/*
 * Registers the base asset type when asked for it; GetType is virtual so a derived asset can
 * report its own.
 */
#include "engine/resources/ScriptableObject.h"

namespace sq {

const TypeInfo& ScriptableObject::StaticType() {
    return TypeInfo::Register<ScriptableObject>("sq.ScriptableObject", 0);
}
const TypeInfo& ScriptableObject::GetType() const {
    return StaticType();
}

}  // namespace sq
