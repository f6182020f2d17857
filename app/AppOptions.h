#pragma once
// The command line of the seaquarry executable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sq::app {

struct AppOptions {
    bool headless = false;   // null renderer and audio, fixed 1/60 s frames
    int frames = 0;          // quit after this many frames (0: no limit)
    int gameplayFrames = 0;  // quit after this many frames of the map scene (0: no limit)
    double seconds = 0;      // quit after this much game time (0: no limit)
    std::string screenshot;  // PNG of the last frame
    bool reportFps = false;  // frame rate and frame time split at exit
    std::string dataDir;     // where the preference store lives
    bool vsync = false;
    int fpsCap = 60;  // frames per second the loop sleeps to (0: no cap)
    int width = 1280, height = 720;
    bool help = false;
    std::string scene;             // empty: the map scene of the current level
    bool autoplay = false;         // the built-in player drives the diver
    bool printSave = false;        // print the saved game state and exit
    std::string platform;          // device to run as (Android, iOS, Desktop); empty: the setting
    int network = -1;              // -1: look at the interfaces, 0: offline, 1: online
    std::string cacheDir;          // the temporary cache folder
    std::string countryLookup;     // address of the country lookup; empty: the setting
    std::string caFile;            // PEM bundle trusted instead of the system store
    bool printEvents = false;      // print the analytics log and exit
    std::string remoteConfig;      // https address (or local file) of the remote values
    double adFill = -1;            // -1: the setting; else the chance an ad is loaded
    int ads = -1;                  // -1: the setting, 0: no ad network, 1: ads available
    std::optional<uint64_t> seed;  // the seed of every random draw; none: drawn at start
};

struct ParsedOptions {
    bool ok = false;
    std::string error;  // what was wrong, for the user
    AppOptions options;
};

// Environment lookup (getenv in the app, a table in tests).
using EnvLookup = std::function<const char*(const char*)>;

// `args` without the program name. Values go as "--frames 10" or "--frames=10".
ParsedOptions ParseAppOptions(const std::vector<std::string>& args, const EnvLookup& env);
// $XDG_DATA_HOME/seaquarry, else $HOME/.local/share/seaquarry; empty when neither is set.
std::string DefaultDataDir(const EnvLookup& env);
std::string Usage();

}  // namespace sq::app
