#pragma once
// Base of data assets: authored values loaded by name from content/resources/ and kept for
// the run (Resources::Load<T>). Declare with SQ_ASSET in the class body:
//   class GeneralSettings : public sq::ScriptableObject {
//       SQ_ASSET(GeneralSettings, "Game.Scripts.Data.GeneralSettings")
//   public:
//       void VisitFields(sq::FieldVisitor& v) override { v("BuyScaleTime", BuyScaleTime); }
//       float BuyScaleTime = 1.0f;
//   };
// Polymorphic members (VisitPolymorphic) derive from it too, so they can be named by "$type".
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace sq {

class FieldVisitor;

class ScriptableObject : public Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    // Serialized members, read from the asset's document.
    virtual void VisitFields(FieldVisitor&) {}
    // Runs once after the fields of a loaded asset are read.
    virtual void OnEnable() {}

protected:
    ScriptableObject() = default;
};

}  // namespace sq
