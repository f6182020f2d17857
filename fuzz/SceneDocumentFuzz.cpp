// Scene documents from any bytes: loaded through the scene provider as the app loads them,
// with every type of the game registered and the shipped content beside it for references,
// then run for two frames. Any outcome but a crash or a sanitizer report is fine.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = [] {
        sq::fuzz::Quiet();
        sq::app::RegisterAppTypes();
        // The shipped folders by link, so {"$asset"} and {"$template"} find real content.
        const fs::path r = sq::fuzz::Scratch() / "resources";
        fs::create_directories(r / "Scenes");
        for (const auto& entry : fs::directory_iterator(fs::path(SQ_CONTENT_DIR) / "resources"))
            if (entry.is_directory() && entry.path().filename() != "Scenes")
                fs::create_directory_symlink(entry.path(), r / entry.path().filename());
        sq::Resources::SetRoot(r.string());
        sq::Resources::InstallSceneProvider();
        sq::SceneManager::SetBuildScenes({"Fuzz"});
        return r;
    }();
    sq::fuzz::WriteFile(root / "Scenes" / "Fuzz.json", sq::fuzz::Text(data, size));
    sq::SceneManager::LoadScene("Fuzz");
    sq::Engine::Tick(1.0f / 60);
    sq::Engine::Tick(1.0f / 60);
    sq::Engine::Reset();
    sq::SceneManager::SetBuildScenes({"Fuzz"});
    return 0;
}
