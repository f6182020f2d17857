/*
 * Loads named JSON documents as templates and data assets, caches them by name, and makes objects
 * from templates, live objects and scene documents. A load tries the cache, then reads the
 * document under the root folder and lets its kind decide what to make. All building goes through
 * TreeBuilder; a live object is first written to JSON and then built from that. The cache is one
 * process-wide state, which also gives JsonWriter the name of a loaded resource.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Document.h"
#include "engine/resources/ObjectTree.h"
#include "engine/resources/SampleSpinner.h"

namespace sq {

namespace {

// The handle tells whether the object still lives. The pointer is kept beside it because it is the
// key into the names map, needed for cleaning up after the object is gone.
struct Entry {
    ObjectHandle handle;
    Object* object = nullptr;
};

// The two maps mirror each other, name to object and object to name, so a change to one needs the
// matching change to the other.
struct Cache {
    std::string root;
    // Tells a root that was never chosen from one set to an empty path.
    bool rootSet = false;
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<const Object*, std::string> names;
};

// Allocated once and never freed, so it can still be used by code that runs during static
// destruction.
Cache& C() {
    static Cache* c = new Cache();
    return *c;
}

// Returns null both for an unknown name and for an object destroyed since, whose entry is dropped
// so that the next load reads the document again. The names map is cleaned first, as the iterator
// that supplies the pointer is invalid after the second erase.
Object* Cached(std::string_view name) {
    Cache& c = C();
    auto it = c.byName.find(name);
    if (it == c.byName.end()) return nullptr;
    if (Object::IsAlive(it->second.handle)) return it->second.object;
    c.names.erase(it->second.object);  // destroyed since: read it again
    c.byName.erase(it);
    return nullptr;
}

void Remember(const std::string& name, Object* object) {
    Cache& c = C();
    c.byName[name] = {object->handle(), object};
    c.names[object] = name;
}

// Expects a document of kind Asset, since the const lookup of "$type" requires that the member
// exists. The asset comes back named but with no fields read, which lets LoadObject cache it
// before FillAsset runs.
std::unique_ptr<ScriptableObject> MakeAsset(const Document& doc) {
    const Json& typeJson = doc.json["$type"];
    if (!typeJson.is_string()) {
        LogDocumentError(doc.file, "field '$type': expected the asset's type name, found " +
                                       std::string(JsonKindName(typeJson)));
        return nullptr;
    }
    const std::string typeName = typeJson.get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        LogDocumentError(doc.file,
                         "unknown $type '" + typeName + "'; is the module's RegisterTypes() called?");
        return nullptr;
    }
    std::unique_ptr<Object> made;
    try {
        if (type->create) made.reset(type->create());
    } catch (const std::exception& e) {
        LogDocumentError(doc.file, "creating " + typeName + " threw: " + e.what());
        return nullptr;
    }
    // A type without a create function leaves the holder empty, and casting null gives null, so
    // that case and a type of the wrong kind end in the same error.
    auto* asset = dynamic_cast<ScriptableObject*>(made.get());
    if (!asset) {
        LogDocumentError(doc.file,
                         "$type '" + typeName + "' is not a data asset that can be made (ScriptableObject)");
        return nullptr;
    }
    // Released only after the cast succeeded; until then the holder deletes an object of the wrong
    // kind.
    made.release();
    asset->SetName(doc.shortName());
    return std::unique_ptr<ScriptableObject>(asset);
}

// Reads the fields, then the asset's OnEnable; failures are logged, the asset stays.
void FillAsset(ScriptableObject& asset, const Document& doc) {
    JsonReader reader(doc.json, doc.file, asset.name(), nullptr, &asset);
    try {
        asset.VisitFields(reader);
        reader.Finish();
    } catch (const std::exception& e) {
        LogDocumentError(doc.file, std::string("reading the fields threw: ") + e.what());
    }
    // A separate try, so OnEnable still runs when reading the fields threw.
    try {
        asset.OnEnable();
    } catch (const std::exception& e) {
        LogDocumentError(doc.file, std::string("OnEnable threw: ") + e.what());
    }
}

const char* KindName(Document::Kind kind) {
    switch (kind) {
        case Document::Kind::Asset:
            return "a data asset";
        case Document::Kind::Template:
            return "a template";
        case Document::Kind::Scene:
            return "a scene";
        case Document::Kind::Unknown:
            return "an unknown kind of document";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace

// Names are relative to the root, so a new root destroys everything cached, and pointers from
// earlier loads are no longer valid. Setting the same path again keeps the cache.
void Resources::SetRoot(std::string path) {
    Cache& c = C();
    if (c.rootSet && c.root == path) return;
    ClearCache();
    c.root = std::move(path);
    c.rootSet = true;
}

// The first use fixes the root unless SetRoot came earlier, so later changes to the environment
// have no effect. With SQ_CONTENT_DIR as "/data" it is "/data/resources"; unset or empty, it is
// "content/resources".
const std::string& Resources::Root() {
    Cache& c = C();
    if (!c.rootSet) {
        const char* content = std::getenv("SQ_CONTENT_DIR");
        c.root = content && *content ? std::string(content) + "/resources" : std::string("content/resources");
        c.rootSet = true;
    }
    return c.root;
}

Object* Resources::LoadObject(std::string_view name) {
    return LoadObject(name, false);
}

// With `listing` set, scenes and unknown documents give null without an error, since a walk
// through a folder can meet them; other failures are still logged.
Object* Resources::LoadObject(std::string_view name, bool listing) {
    if (Object* o = Cached(name)) return o;
    std::shared_ptr<Document> doc = Document::Read(Root(), name);
    if (!doc) return nullptr;
    switch (doc->kind()) {
        case Document::Kind::Scene:
            if (!listing) LogDocumentError(doc->file, "is a scene; load it with SceneManager::LoadScene");
            return nullptr;
        case Document::Kind::Unknown:
            if (!listing)
                LogDocumentError(
                    doc->file,
                    "is neither a data asset ({\"$type\": ...}) nor a template (an object with name, "
                    "transform, components, children)");
            return nullptr;
        case Document::Kind::Template: {
            // From here the cache keeps the template, and ClearCache deletes it. No game objects
            // are made yet; the template only holds the parsed document.
            auto* t = new Template(doc);
            Remember(doc->name, t);
            return t;
        }
        case Document::Kind::Asset: {
            std::unique_ptr<ScriptableObject> asset = MakeAsset(*doc);
            if (!asset) return nullptr;
            // The cache takes over the asset. If A refers to B and B back to A, B receives the
            // pointer to A while A's fields are still being read, so B must not rely on their
            // values yet.
            ScriptableObject* a = asset.release();
            Remember(doc->name, a);  // before the fields, so assets that refer to each other resolve
            FillAsset(*a, *doc);
            return Object::IsAlive(a->handle()) ? a : nullptr;
        }
    }
    return nullptr;
}

// Looks only for the file and does not parse it, so a scene or a malformed document also counts as
// existing. The error code overload turns a file system failure into false instead of an
// exception.
bool Resources::Exists(std::string_view name) {
    if (Cached(name)) return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(Root()) / (std::string(name) + ".json"),
                                            ec);
}

// An entry can outlive its object, and a new object may then get the same address. The name
// therefore counts only if the cache entry points at this object and its handle is alive. The
// result points into the cache and must not be kept beyond the entry's removal.
const std::string* Resources::NameOf(const Object* object) {
    Cache& c = C();
    auto it = c.names.find(object);
    if (it == c.names.end()) return nullptr;
    auto entry = c.byName.find(it->second);
    if (entry == c.byName.end() || entry->second.object != object || !Object::IsAlive(entry->second.handle))
        return nullptr;
    return &it->second;
}

// Both maps are emptied before anything is deleted, so a destructor that calls back into the cache
// finds no half-deleted entries. Resolving the handle skips objects that were destroyed earlier.
void Resources::ClearCache() {
    Cache& c = C();
    auto entries = std::move(c.byName);
    c.byName.clear();
    c.names.clear();
    for (auto& [name, e] : entries)
        if (Object* o = Object::Resolve(e.handle)) delete o;
}

// Returns names in the form that LoadObject takes: "Icons/Coin.json" under the root becomes
// "Icons/Coin", also when the folder asked for is "Icons". A folder that does not exist gives an
// empty list.
std::vector<std::string> Resources::List(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    fs::path base(Root());
    fs::path dir = folder.empty() ? base : base / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return names;
    // An error while walking ends the loop without throwing, and the names found so far are
    // returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = it->path().lexically_relative(base);
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void Resources::ReportWrongType(std::string_view name, const Object* found, const std::string& wanted) {
    std::string what = "another kind of object";
    if (dynamic_cast<const Template*>(found))
        what = "a template";
    else if (auto* asset = dynamic_cast<const ScriptableObject*>(found))
        what = asset->GetType().fullName;
    LogDocumentError(std::string(name) + ".json", "is " + what + ", not a " + wanted);
}

// The caller owns the result and the cache never learns of it. NameOf therefore finds no name for
// it, and JsonWriter would write a reference to it as a live handle.
std::unique_ptr<Template> Resources::ParseTemplate(std::string_view name, std::string_view text) {
    std::shared_ptr<Document> doc = Document::Parse(name, text);
    if (!doc) return nullptr;
    if (doc->kind() != Document::Kind::Template) {
        LogDocumentError(doc->file, std::string("is ") + KindName(doc->kind()) + ", not a template");
        return nullptr;
    }
    return std::make_unique<Template>(doc);
}

// Like ParseTemplate, this bypasses the cache. The fields are read and OnEnable has run by the
// time the asset is returned.
std::unique_ptr<ScriptableObject> Resources::ParseAsset(std::string_view name, std::string_view text) {
    std::shared_ptr<Document> doc = Document::Parse(name, text);
    if (!doc) return nullptr;
    if (doc->kind() != Document::Kind::Asset) {
        LogDocumentError(doc->file,
                         std::string("is ") + KindName(doc->kind()) + ", not a data asset (no \"$type\")");
        return nullptr;
    }
    std::unique_ptr<ScriptableObject> asset = MakeAsset(*doc);
    if (asset) FillAsset(*asset, *doc);
    return asset;
}

// --- Instantiation --------------------------------------------------------------------------

namespace {

// While `set` is false the position and rotation are ignored and the built root keeps the
// transform from its node.
struct Placement {
    bool set = false;
    Vector3 position;
    Quaternion rotation;
};

GameObject* BuildFromTemplate(const Template& original, Transform* parent, Placement place) {
    // Awake and OnEnable run when the scope below closes and may destroy the new object. The Ref
    // is read again after that, so the caller gets null and not a dangling pointer.
    Ref<GameObject> root;
    {
        Engine::ConstructionScope scope;
        const Document& doc = original.document();
        TreeBuilder builder(doc.file, false);
        // The authored name wins over the template's own: a document named "Diver" gives
        // "Diver(Clone)". If "name" is missing or not a string, the template's name is used.
        std::string name = doc.json.contains("name") && doc.json["name"].is_string()
                               ? doc.json["name"].get<std::string>()
                               : original.name();
        root = builder.Build(doc.json, parent, nullptr, name + "(Clone)");
        builder.ReadFields();
        // Placed after the authored transform was read, which would otherwise overwrite it, and
        // before the scope closes, so Awake already sees the final position.
        if (GameObject* r = root.Get(); r && place.set)
            r->transform().SetPositionAndRotation(place.position, place.rotation);
    }
    return root.Get();
}

// Holds Refs because the end of the construction scope can destroy either object before the caller
// looks.
struct CloneResult {
    Ref<GameObject> root;
    Ref<Object> counterpart;
};

// Copies by writing the tree to JSON and building from it, so a copy carries only what VisitFields
// and the node members cover. References within the tree lead to the copies; live references are
// allowed, so those to outside objects keep their targets. `node` must outlive ReadFields, which
// reads from it.
CloneResult CloneLive(GameObject& original, Transform* parent, Placement place, const Object* want) {
    WriteIds ids;
    Json node = WriteTree(original, ids);
    CloneResult out;
    {
        Engine::ConstructionScope scope;
        TreeBuilder builder("(copy of '" + original.name() + "')", true);
        GameObject* root = builder.Build(node, parent, nullptr, original.name() + "(Clone)");
        out.root = root;
        builder.ReadFields();
        if (root) {
            // The node holds local values, which would shift a copy made without the original's
            // parent. With a plain parent at x = 10 and a local x of 1, the copy goes to 11, not
            // 1.
            if (!place.set && !parent) {
                place = {true, original.transform().position(), original.transform().rotation()};
            }
            if (place.set) root->transform().SetPositionAndRotation(place.position, place.rotation);
        }
        // Goes from the original through its id to the copy: if `want` was given id 3, the builder
        // finds the copy under "3". Without an id the counterpart stays empty.
        if (want) {
            if (auto it = ids.find(want); it != ids.end())
                out.counterpart = builder.Find(std::to_string(it->second));
        }
    }
    return out;
}

}  // namespace

GameObject* Resources::Instantiate(const Template* original, Transform* parent) {
    if (!original) {
        Debug::LogError(
            "Resources::Instantiate: the template is none; check that it loaded (Resources::Load<Template>)");
        return nullptr;
    }
    // The empty placement leaves `set` false, so the authored transform applies.
    return BuildFromTemplate(*original, parent, {});
}

GameObject* Resources::Instantiate(const Template* original, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    if (!original) {
        Debug::LogError(
            "Resources::Instantiate: the template is none; check that it loaded (Resources::Load<Template>)");
        return nullptr;
    }
    return BuildFromTemplate(*original, parent, {true, position, rotation});
}

GameObject* Resources::Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        Debug::LogError("Resources::Instantiate: the object to copy is none");
        return nullptr;
    }
    return CloneLive(*original, parent, {}, nullptr).root.Get();
}

GameObject* Resources::Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    if (!original) {
        Debug::LogError("Resources::Instantiate: the object to copy is none");
        return nullptr;
    }
    return CloneLive(*original, parent, {true, position, rotation}, nullptr).root.Get();
}

// Copies the component's whole object with its subtree and returns the matching component of the
// copy. The result is null if that component has no counterpart or was destroyed while the copy
// woke up.
Component* Resources::CloneComponent(Component* original, Transform* parent) {
    if (!original) {
        Debug::LogError("Resources::Instantiate: the component to copy is none");
        return nullptr;
    }
    CloneResult r = CloneLive(original->gameObject(), parent, {}, original);
    return dynamic_cast<Component*>(r.counterpart.Get());
}

// --- Scenes ---------------------------------------------------------------------------------

bool Resources::LoadSceneDocument(const std::string& name, Scene& scene) {
    std::shared_ptr<Document> doc = Document::Read(Root(), "Scenes/" + name);
    // False means only that the document could not be read. One without an "objects" array logs an
    // error but returns true, with nothing added to the scene.
    if (!doc) return false;
    auto objects = doc->json.find("objects");
    if (objects == doc->json.end() || !objects->is_array()) {
        LogDocumentError(doc->file, "field 'objects': a scene document is {\"objects\": [root objects]}");
        return true;
    }
    // One builder serves all root objects, so ids must be unique across the scene and a reference
    // may cross from one root to another. The fields are read after the last root is built for
    // that reason. No construction scope is opened here, so the caller has to hold it.
    TreeBuilder builder(doc->file, false);
    for (const Json& node : *objects)
        builder.Build(node, nullptr, &scene);
    builder.ReadFields();
    return true;
}

void Resources::InstallSceneProvider() {
    SceneManager::SetProvider(
        [](const std::string& name, Scene& scene) { return LoadSceneDocument(name, scene); });
}

// Returns false without touching the scene list when the document or its array is missing. A bad
// entry is logged and left out, so the later ones move up: "A", 5, "B" gives the list "A", "B".
bool Resources::LoadBuildSettings() {
    std::shared_ptr<Document> doc = Document::Read(Root(), "BuildSettings");
    if (!doc) return false;
    auto scenes = doc->json.find("scenes");
    if (scenes == doc->json.end() || !scenes->is_array()) {
        LogDocumentError(doc->file, "field 'scenes': expected an array of scene names");
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& s = (*scenes)[i];
        if (!s.is_string() || s.get<std::string>().empty()) {
            LogDocumentError(doc->file, "field 'scenes[" + std::to_string(i) +
                                            "]': expected a scene name, found " + JsonSnippet(s));
            continue;
        }
        names.push_back(s.get<std::string>());
    }
    SceneManager::SetBuildScenes(std::move(names));
    return true;
}

// The results are dropped, as the calls are made for the registration. It has to happen before a
// document that names one of these types is loaded.
void RegisterResourceTypes() {
    ScriptableObject::StaticType();
    SampleSpinner::StaticType();
    // The core has no registration of its own; scenes name its camera.
    Camera::StaticType();
}

}  // namespace sq
