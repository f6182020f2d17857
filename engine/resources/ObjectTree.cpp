/*
 * Builds game objects and components from JSON nodes and writes live trees back to the same form.
 * Build creates the objects, fills the id table and queues each component with its JSON entry;
 * ReadFields must follow, and resolves references through that table. The queue points into the
 * caller's JSON, which must stay alive and unchanged until then. Writing also takes two passes,
 * numbering the whole subtree first so that a reference to a later object already has its id.
 */
#include "engine/resources/ObjectTree.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/Document.h"

namespace sq {

namespace {

// The members of an object node besides "id", "transform", "components" and "children".
struct NodeHeader {
    // These defaults stand when a member is absent, null or of the wrong kind, because the reader
    // then leaves the field untouched.
    bool active = true;
    std::string tag = "Untagged";
    int32_t layer = 0;
    void Visit(FieldVisitor& v) {
        v("active", active);
        v("tag", tag);
        v("layer", layer);
    }
};

// Strings are used as they are and integers as their decimal text, so 7 and "7" give the same key
// and count as duplicates.
std::string IdKey(const Json& id) {
    return id.is_string() ? id.get<std::string>() : id.dump();
}

}  // namespace

TreeBuilder::TreeBuilder(std::string file, bool allowLiveReferences)
    : file_(std::move(file)), allowLive_(allowLiveReferences) {}

void TreeBuilder::Fail(const std::string& where, std::string_view message) {
    Debug::LogError("Resources: " + file_ + (where.empty() ? "" : ": " + where) + ": " +
                    std::string(message));
}

// Takes the id in its key form, such as "7" for the number 7. The table holds plain pointers, so
// the result is good only while the object lives.
Object* TreeBuilder::Find(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

GameObject* TreeBuilder::Build(const Json& node, Transform* parent, Scene* scene, std::string_view rootName) {
    return BuildNode(node, parent, scene, {}, rootName, 0);
}

// A refused id is logged and the object stays, only unreachable by reference. On a duplicate,
// emplace keeps the first entry, so references go to the object registered first.
void TreeBuilder::RegisterId(const Json& id, Object* object, const std::string& where) {
    if (!id.is_string() && !id.is_number_integer()) {
        Fail(where, std::string("field 'id': a local id is a number or a string, found ") + JsonKindName(id));
        return;
    }
    auto [it, added] = ids_.emplace(IdKey(id), object);
    if (!added) Fail(where, "field 'id': the local id " + id.dump() + " is used twice in this document");
}

// Returns null for a refused node; the loop over children ignores that, so its siblings are still
// built. The root has depth 0, so with a limit of 200 the depths 0 to 199 are built and a node at
// 200 is refused.
GameObject* TreeBuilder::BuildNode(const Json& node, Transform* parent, Scene* scene,
                                   const std::string& parentPath, std::string_view nameOverride, int depth) {
    if (depth >= kMaxDepth) {
        Fail(parentPath,
             "objects nest deeper than " + std::to_string(kMaxDepth) + " levels; the rest is left out");
        return nullptr;
    }
    if (!node.is_object()) {
        Fail(parentPath, std::string("an object entry must be a JSON object, found ") + JsonKindName(node));
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end() && !it->is_null()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Fail(parentPath.empty() ? std::string("(root)") : parentPath + "/?",
                 std::string("field 'name': expected a string, found ") + JsonKindName(*it));
    }
    // Error paths use the authored name, not the override: a copy named "Diver(Clone)" is still
    // reported as "Diver", as it stands in the document.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    NodeHeader header;
    JsonReader headerReader(node, file_, path);
    header.Visit(headerReader);
    // The header reader asks for three members only and its Finish() is not called, as it would
    // warn about "components" and the rest; unknown names are looked for here instead.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsObjectNodeMember(it.key()))
            Debug::LogWarning(
                "Resources: " + file_ + ": " + path + ": unknown member '" + it.key() +
                "' is ignored (object members: name, active, tag, layer, id, transform, components, "
                "children)");

    GameObject* go = GameObject::Create(nameOverride.empty() ? std::string_view(name) : nameOverride, parent,
                                        parent ? nullptr : scene);
    go->tag = header.tag;
    go->layer = header.layer;
    if (auto it = node.find("id"); it != node.end()) RegisterId(*it, go, path);

    // The transform is read at once and not queued, so it has its values before the components and
    // children are made. This reader gets no id table.
    JsonReader transformReader(node, file_, path);
    if (transformReader.BeginObject("transform")) {
        go->transform().VisitFields(transformReader);
        transformReader.EndObject();  // warns about what the transform did not read
    }

    if (auto it = node.find("components"); it != node.end() && !it->is_null()) {
        if (!it->is_array()) {
            Fail(path, std::string("field 'components': expected an array, found ") + JsonKindName(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                BuildComponent((*it)[i], *go, path + ": components[" + std::to_string(i) + "]");
        }
    }
    if (auto it = node.find("children"); it != node.end() && !it->is_null()) {
        if (!it->is_array()) {
            Fail(path, std::string("field 'children': expected an array, found ") + JsonKindName(*it));
        } else {
            for (const Json& child : *it)
                BuildNode(child, &go->transform(), scene, path, {}, depth + 1);
        }
    }
    // Applied once the components and the whole subtree are in place. Only false leads to a call;
    // otherwise the object keeps the state it was created with.
    if (!header.active) go->SetActive(false);
    return go;
}

// Each failed check logs and skips this one component; the object and its other components are
// still built.
void TreeBuilder::BuildComponent(const Json& entry, GameObject& go, const std::string& where) {
    if (!entry.is_object()) {
        Fail(where,
             std::string("a component is a JSON object with a \"$type\", found ") + JsonKindName(entry));
        return;
    }
    auto typeIt = entry.find("$type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        Fail(where, "a component needs a \"$type\" naming its registered type");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        Fail(where, "unknown $type '" + typeName + "'; is the module's RegisterTypes() called?");
        return;
    }
    // The object already has its Transform, filled from the "transform" member, so a listed one
    // would be a second.
    if (type == &Transform::StaticType()) {
        Fail(where, "the Transform is not listed in \"components\"; give its values in \"transform\"");
        return;
    }
    if (!type->create) {
        Fail(where, "$type '" + typeName + "' is abstract or has no default constructor");
        return;
    }
    Component* component = nullptr;
    try {
        Object* made = type->create();
        component = dynamic_cast<Component*>(made);
        if (!component) {
            // Nothing owns the new object yet, so one of the wrong kind has to be deleted here.
            delete made;
            Fail(where, "$type '" + typeName + "' is not a component");
            return;
        }
    } catch (const std::exception& e) {
        Fail(where, "creating " + typeName + " threw: " + e.what());
        return;
    }
    // Ownership passes to the object; the plain pointer is kept for the setup below. The id is
    // registered only after this, so a refused component leaves no id behind.
    go.AddComponent(std::unique_ptr<Component>(component));
    const std::string componentWhere = where + " (" + type->shortName + ")";
    if (auto it = entry.find("id"); it != entry.end()) RegisterId(*it, component, componentWhere);
    if (auto it = entry.find("enabled"); it != entry.end()) {
        if (it->is_boolean())
            component->SetEnabled(it->get<bool>());
        else
            Fail(componentWhere,
                 std::string("field 'enabled': expected true or false, found ") + JsonKindName(*it));
    }
    // The Ref lets ReadFields notice a component that was destroyed after it was queued.
    pending_.push_back({Ref<Component>(component), &entry, componentWhere});
}

// The queue is moved out first, so a Build started while fields are being read cannot change the
// vector being walked, and a second call does not read the same entries again.
void TreeBuilder::ReadFields() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (Pending& p : pending) {
        Component* c = p.component.Get();
        if (!c) continue;
        JsonReader reader(*p.node, file_, p.where, &ids_, c);
        reader.AllowLiveReferences(allowLive_);
        try {
            c->VisitFields(reader);
            // BuildComponent has already handled these two members, so they must not be reported
            // as unread; "$type" needs no mention because names starting with "$" are exempt.
            reader.Finish({"id", "enabled"});
        } catch (const std::exception& e) {
            // The component keeps the fields read before the exception, and the loop goes on with
            // the next one.
            Fail(p.where, std::string("reading the fields threw: ") + e.what());
        } catch (...) {
            Fail(p.where, "reading the fields threw an unknown exception");
        }
    }
}

namespace {

// Numbers an object, then its components, then its children. A root with one component and a child
// with one component get root 1, component 2, child 3 and its component 4; each Transform takes
// its object's number.
void AssignIds(GameObject& go, WriteIds& ids, int& next) {
    int id = next++;
    ids[&go] = id;
    ids[&go.transform()] = id;
    for (auto& c : go.components())
        if (c.get() != &go.transform() && !c->markedForDestroy()) ids[c.get()] = next++;
    for (Transform* child : go.transform().children())
        if (!child->gameObject().markedForDestroy()) AssignIds(child->gameObject(), ids, next);
}

// Must skip the same objects and components as AssignIds, because ids.at() throws for one that has
// no number.
Json WriteNode(GameObject& go, const WriteIds& ids) {
    Json node = Json::object();
    node["name"] = go.name();
    node["active"] = go.activeSelf();
    node["tag"] = go.tag;
    node["layer"] = go.layer;
    node["id"] = ids.at(&go);
    Json transform;
    JsonWriter transformWriter(transform, {}, &ids);
    go.transform().VisitFields(transformWriter);
    node["transform"] = std::move(transform);
    Json components = Json::array();
    for (auto& c : go.components()) {
        if (c.get() == &go.transform() || c->markedForDestroy()) continue;
        Json entry;
        JsonWriter writer(entry, {}, &ids);
        std::string type = c->GetType().fullName;
        int id = ids.at(c.get());
        writer("$type", type);
        writer("id", id);
        // Written only when false; without the member, the builder leaves the component as it was
        // created.
        if (!c->enabled()) {
            bool enabled = false;
            writer("enabled", enabled);
        }
        c->VisitFields(writer);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : go.transform().children())
        if (!child->gameObject().markedForDestroy()) children.push_back(WriteNode(child->gameObject(), ids));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

// Pass an empty map: an entry left from another tree would be written as a "$ref" that this node
// cannot resolve. Afterwards the map tells the caller which id each original received.
Json WriteTree(GameObject& root, WriteIds& ids) {
    int next = 1;
    AssignIds(root, ids, next);
    return WriteNode(root, ids);
}

}  // namespace sq
