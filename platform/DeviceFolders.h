#pragma once
// The application's data folder (the preference store; --data-dir) and its cache folder
// ($XDG_CACHE_HOME/seaquarry, else ~/.cache/seaquarry). The app sets both at start.
#include <functional>
#include <string>

namespace sq::platform {

class DeviceFolders {
public:
    using EnvLookup = std::function<const char*(const char*)>;

    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& TemporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // $XDG_CACHE_HOME/seaquarry, else $HOME/.cache/seaquarry; empty when neither is set.
    static std::string DefaultCachePath(const EnvLookup& env);
    // Creates the folder and its parents; false (with a warning) when that fails.
    static bool Ensure(const std::string& path);
};

}  // namespace sq::platform
