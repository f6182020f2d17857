#pragma once
// Object trees of templates and scenes, both ways. Module internals behind Resources.
//
// A node: {"name": "Diver", "active": true, "tag": "Player", "layer": 0, "id": 1,
//          "transform": {"localPosition": .., "localEulerAngles": .., "localScale": ..},
//          "components": [{"$type": "Full.Or.Short.Name", "id": 2, "enabled": true, ...fields}],
//          "children": [nodes]}
// Building runs in two passes: every object and component first (so any "$ref" finds its
// target wherever it sits), then the component fields. The caller holds the
// Engine::ConstructionScope, so Awake/OnEnable wait for the whole tree.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/JsonWriter.h"

namespace sq {

class TreeBuilder {
public:
    TreeBuilder(std::string file, bool allowLiveReferences);

    // Creates the node's objects and components (fields not read yet). The root is made under
    // `parent`, or at the root of `scene`; `rootName` overrides the authored name.
    GameObject* Build(const Json& node, Transform* parent, Scene* scene, std::string_view rootName = {});
    // Reads the component fields of everything built so far.
    void ReadFields();
    // What a local id of the document was built as.
    Object* Find(std::string_view id) const;

private:
    GameObject* BuildNode(const Json& node, Transform* parent, Scene* scene, const std::string& parentPath,
                          std::string_view nameOverride, int depth);
    void BuildComponent(const Json& entry, GameObject& go, const std::string& where);
    void RegisterId(const Json& id, Object* object, const std::string& where);
    void Fail(const std::string& where, std::string_view message);

    struct Pending {
        Ref<Component> component;
        const Json* node;
        std::string where;
    };
    // Deeper trees are refused rather than risking the stack on a hostile document.
    static constexpr int kMaxDepth = 200;

    std::string file_;
    bool allowLive_;
    LocalIds ids_;
    std::vector<Pending> pending_;
};

// A live object and its subtree as a node, ids assigned into `ids` (objects and components;
// a Transform shares its object's id).
Json WriteTree(GameObject& root, WriteIds& ids);

}  // namespace sq
