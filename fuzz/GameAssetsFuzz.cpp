// The game's own asset documents (level database, levels, upgrades and the rest) from any
// bytes, read through the real type registry with the shipped content beside them: a data
// asset is read, a template is read and instantiated. A crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sq::fuzz::Quiet();
        sq::app::RegisterAppTypes();
        sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        return true;
    }();
    (void)ready;
    const std::string_view text = sq::fuzz::Text(data, size);
    if (auto t = sq::Resources::ParseTemplate("Fuzz", text)) {
        sq::Resources::Instantiate(t.get());
    } else {
        sq::Resources::ParseAsset("Fuzz", text);
    }
    sq::Engine::Reset();
    return 0;
}
