// Resource documents are outside text: any bytes must give a template, an asset or an error
// line, never a crash. Each input is read as a template (and instantiated) or a data asset.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/Polymorphic.h"
#include "engine/resources/ResourceRefs.h"
#include "engine/resources/Resources.h"

namespace {

struct Nested {
    int32_t count = 0;
    sq::Color color;
    void Visit(sq::FieldVisitor& v) {
        v("count", count);
        v("color", color);
    }
};

// Every kind of member, so the reader's paths all see fuzzed input.
class FuzzAsset : public sq::ScriptableObject {
    SQ_ASSET(FuzzAsset, "Fuzz.FuzzAsset")
public:
    bool flag = false;
    int64_t big = 0;
    double d = 0;
    std::string s;
    sq::Vector2 v2;
    sq::Vector3 v3;
    sq::Quaternion q;
    Nested nested;
    std::vector<Nested> list;
    sq::AnimationCurve curve;
    sq::SpriteRef sprite;
    sq::Ref<FuzzAsset> other;
    sq::Ref<sq::Template> prefab;
    std::unique_ptr<FuzzAsset> child;
    std::vector<std::unique_ptr<FuzzAsset>> children;

    void VisitFields(sq::FieldVisitor& v) override {
        v("flag", flag);
        v("big", big);
        v("d", d);
        v("s", s);
        v("v2", v2);
        v("v3", v3);
        v("q", q);
        v("nested", nested);
        v("list", list);
        v("curve", curve);
        v("sprite", sprite);
        v("other", other);
        v("prefab", prefab);
        sq::VisitPolymorphic(v, "child", child);
        sq::VisitPolymorphic(v, "children", children);
    }
};

class FuzzProbe : public sq::Component {
    SQ_COMPONENT(FuzzProbe, "Fuzz.FuzzProbe")
public:
    float value = 0;
    sq::Ref<sq::GameObject> target;
    sq::Ref<FuzzProbe> peer;
    sq::Ref<sq::Transform> anchor;
    void VisitFields(sq::FieldVisitor& v) override {
        v("value", value);
        v("target", target);
        v("peer", peer);
        v("anchor", anchor);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sq::Debug::ClearSinks();
        sq::RegisterResourceTypes();
        FuzzAsset::StaticType();
        FuzzProbe::StaticType();
        sq::Resources::SetRoot("fuzz-no-resources");  // {"$asset"} names find nothing
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto t = sq::Resources::ParseTemplate("Fuzz", text)) {
        sq::Resources::Instantiate(t.get());
    } else {
        sq::Resources::ParseAsset("Fuzz", text);
    }
    sq::Engine::Reset();
    return 0;
}
