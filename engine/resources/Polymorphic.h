#pragma once
// Members that hold an object of a registered subtype: {"$type": "Full.Or.Short.Name", ...}.
//   std::unique_ptr<ConditionData> _condition;             VisitPolymorphic(v, "condition", _condition);
//   std::vector<std::unique_ptr<TutorialStep>> _steps;     VisitPolymorphic(v, "steps", _steps);
// Absent keeps the code default, an explicit null empties the slot (or the list); the result tells which,
// for classes that must remember the difference. A "$type" that is unknown or not a Base is an
// error: the slot is left as it was (a list drops that element).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/DocumentVisitor.h"

namespace sq {

template <class B>
concept PolymorphicBase = std::is_base_of_v<Object, B> && requires(B& b, FieldVisitor& v) {
    b.VisitFields(v);
    { b.GetType() } -> std::same_as<const TypeInfo&>;
};

template <PolymorphicBase Base>
Presence VisitPolymorphic(FieldVisitor& v, std::string_view name, std::unique_ptr<Base>& value) {
    auto* doc = dynamic_cast<DocumentVisitor*>(&v);
    if (!v.IsReading()) {
        if (!value) {
            if (doc) doc->WriteNull(name);
            return Presence::Null;
        }
        v.BeginObject(name);
        std::string type = value->GetType().fullName;
        v("$type", type);
        value->VisitFields(v);
        v.EndObject();
        return Presence::Present;
    }
    Presence seen = doc ? doc->Peek(name) : Presence::Present;
    if (seen == Presence::Absent) return seen;
    if (!v.BeginObject(name)) {  // null, or not an object (reported)
        if (!doc) return Presence::Absent;
        if (seen != Presence::Null) return Presence::Invalid;
        value.reset();
        return Presence::Null;
    }
    std::string typeName;
    v("$type", typeName);
    const TypeInfo* type = typeName.empty() ? nullptr : TypeRegistry::Find(typeName);
    std::unique_ptr<Base> made;
    if (type && type->create) {
        std::unique_ptr<Object> object(type->create());
        if (auto* b = dynamic_cast<Base*>(object.get())) {
            object.release();
            made.reset(b);
        }
    }
    if (!made) {
        if (doc) {  // inside the member now, so the error names it without repeating the name
            if (typeName.empty())
                doc->Error({}, "needs a \"$type\" naming its type");
            else if (!type)
                doc->Error({}, "unknown $type '" + typeName + "'; is the module's RegisterTypes() called?");
            else
                doc->Error({}, "$type '" + typeName +
                                   "' cannot be made here (abstract, or not the kind this field holds)");
        }
        v.EndObject();
        return Presence::Invalid;
    }
    made->VisitFields(v);
    v.EndObject();
    value = std::move(made);
    return Presence::Present;
}

template <PolymorphicBase Base>
Presence VisitPolymorphic(FieldVisitor& v, std::string_view name,
                          std::vector<std::unique_ptr<Base>>& values) {
    auto* doc = dynamic_cast<DocumentVisitor*>(&v);
    Presence seen = doc && v.IsReading() ? doc->Peek(name) : Presence::Present;
    size_t count = values.size();
    if (!v.BeginArray(name, count)) {
        if (!doc || seen == Presence::Absent) return Presence::Absent;
        if (seen != Presence::Null) return Presence::Invalid;
        values.clear();
        return Presence::Null;
    }
    if (!v.IsReading()) {
        for (auto& element : values)
            VisitPolymorphic(v, std::string_view{}, element);
        v.EndArray();
        return Presence::Present;
    }
    std::vector<std::unique_ptr<Base>> read;
    read.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<Base> element;
        if (VisitPolymorphic(v, std::string_view{}, element) != Presence::Invalid)
            read.push_back(std::move(element));
    }
    v.EndArray();
    values = std::move(read);
    return Presence::Present;
}

}  // namespace sq
