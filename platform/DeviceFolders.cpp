/*
 * Holds the two folder paths for the process, works out a default cache path and creates folders
 * on request. Setting a path stores the text only; it neither checks nor creates the folder, which
 * is left to Ensure.
 */
#include "platform/DeviceFolders.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace sq::platform {

namespace {
std::string g_data, g_cache;
}

const std::string& DeviceFolders::PersistentDataPath() {
    return g_data;
}
void DeviceFolders::SetPersistentDataPath(std::string path) {
    g_data = std::move(path);
}
const std::string& DeviceFolders::TemporaryCachePath() {
    return g_cache;
}
void DeviceFolders::SetTemporaryCachePath(std::string path) {
    g_cache = std::move(path);
}

std::string DeviceFolders::DefaultCachePath(const EnvLookup& env) {
    const char* xdg = env("XDG_CACHE_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/seaquarry";
    const char* home = env("HOME");
    if (home && *home) return std::string(home) + "/.cache/seaquarry";
    return {};
}

bool DeviceFolders::Ensure(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories also returns false for a folder that already exists, so the test is
    // whether a folder is there now.
    if (std::filesystem::is_directory(path, ec)) return true;
    Debug::LogWarning("DeviceFolders: cannot create the folder " + path + ": " + ec.message());
    return false;
}

}  // namespace sq::platform
