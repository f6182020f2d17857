#pragma once
// A FieldVisitor over a document (the JSON reader and writer). Beyond the plain visitor it
// tells an explicit null from an absent member and reports problems with the document, the
// object and the field named, so helpers such as VisitPolymorphic keep to the same rules.
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace sq {

// What a document holds for a member. Invalid: something was there but could not be read
// (the error is logged and the member is left as it was).
enum class Presence { Absent, Null, Present, Invalid };

class DocumentVisitor : public FieldVisitor {
public:
    // Reading: what the member holds, without consuming it (in an array: the next element).
    // Writing: always Present.
    virtual Presence Peek(std::string_view name) = 0;
    // Writing: an explicit null member. Reading: nothing.
    virtual void WriteNull(std::string_view name) = 0;
    // Logs an error line naming the document, the object and the member `name` of the current
    // object (empty: the current object or array element itself).
    virtual void Error(std::string_view name, std::string_view message) = 0;
};

}  // namespace sq
