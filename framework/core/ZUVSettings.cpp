#include "framework/core/ZUVSettings.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "framework/core/AwakeStatic.h"

namespace ZUV {

namespace {
struct Loaded {
    sq::Ref<ZUVSettingsData> asset;             // from the resources (their cache owns it)
    std::unique_ptr<ZUVSettingsData> defaults;  // when there is no such resource
    bool loaded = false;
};
Loaded& L() {
    static Loaded* l = new Loaded();
    return *l;
}
}  // namespace

ZUVSettingsData& ZUVSettings::settings() {
    Loaded& l = L();
    if (l.loaded) {
        if (l.defaults) return *l.defaults;
        if (ZUVSettingsData* a = l.asset.Get()) return *a;
        // The resource cache was cleared: read the asset again.
    }
    l.asset.Reset();
    l.defaults.reset();
    ZUVSettingsData* found = nullptr;
    // A missing resource is not an error here (the defaults serve), so look before loading.
    if (sq::Resources::Exists(resource_name)) found = sq::Resources::Load<ZUVSettingsData>(resource_name);
    if (found)
        l.asset = found;
    else
        l.defaults = std::make_unique<ZUVSettingsData>();
    l.loaded = true;
    // The choice (asset or defaults) belongs to the resources of this run: a reset engine may
    // next run over another content root, where the defaults must not stand in for its asset.
    static sq::ScopedConnection reset = sq::Engine::OnReset([] { Unload(); });
    ZUVSettingsData& s = found ? *found : *l.defaults;
    AwakeStatic::SetEnabled(s.static_awake_initialization);
    return s;
}

bool ZUVSettings::IsLoaded() {
    return L().loaded;
}

void ZUVSettings::Unload() {
    Loaded& l = L();
    l.asset.Reset();
    l.defaults.reset();
    l.loaded = false;
    AwakeStatic::SetEnabled(true);
}

}  // namespace ZUV
