/*
 * Shares one read-only document that must not be null, since the constructor reads its name before
 * moving the pointer.
 */
#include "engine/resources/Template.h"

#include "engine/resources/Document.h"

namespace sq {

Template::Template(std::shared_ptr<const Document> document)
    : Object(document->shortName()), document_(std::move(document)) {}

Template::~Template() = default;

const std::string& Template::resourceName() const {
    return document_->name;
}

}  // namespace sq
