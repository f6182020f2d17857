/*
 * Turns the command line into an AppOptions, or into the first error found, worded for the user.
 * ParseAppOptions walks the arguments once from left to right; each branch checks its value with
 * the small parsers and stores it, so a repeated option keeps its last value. Rules that span
 * several options, and the default folders, wait until the walk is over, so the order of the
 * arguments does not affect them.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"

namespace sq::app {

namespace {

// True only if the whole string is one number that fits an int; blanks, a plus sign and overflow
// fail. For "10x" out has already become 10 when the end test fails, so callers must not use it
// after false.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping.
// 18446744073709551615 still fits 64 bits; one more is out of range.
bool ParseSeed(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Also parses the --ad-fill chance. strtod accepts "nan", which would slip through the callers'
// range checks because it compares false with both bounds; isfinite stops it. Trailing text, as in
// "5s", fails the end test.
bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

// A variable set to an empty string counts as not set, so the search moves on to the next. The
// folder is only named here, not created, and an empty result makes ParseAppOptions fail.
std::string DefaultDataDir(const EnvLookup& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/seaquarry";
    const char* home = env("HOME");
    if (home && *home) return std::string(home) + "/.local/share/seaquarry";
    return {};
}

// The size and frame cap defaults in this text repeat the initial values in AppOptions, and the
// ranges repeat the checks in ParseAppOptions, so a change there has to be made here too.
std::string Usage() {
    return "Usage: seaquarry [options]\n"
           "  --headless          no window: null renderer and audio, fixed 1/60 s frames\n"
           "  --frames N          quit normally after N frames\n"
           "  --seconds S         quit normally after S seconds of game time\n"
           "  --gameplay-frames N quit normally after N frames of the map scene\n"
           "  --screenshot FILE   write the last frame to FILE as PNG (needs the window); with\n"
           "                      --autoplay it waits (30 s at most) for the diver under water\n"
           "                      with its stack and a counter row\n"
           "  --report-fps        print frames per second and the frame time split at exit\n"
           "  --data-dir DIR      where the preference store lives\n"
           "                      (default: $XDG_DATA_HOME/seaquarry or ~/.local/share/seaquarry)\n"
           "  --size WxH          window size in pixels (default 1280x720)\n"
           "  --vsync             wait for the display's refresh (off by default; frames are capped at 60)\n"
           "  --fps-cap N         frames per second to cap the window at (default 60; 0: no cap)\n"
           "  --scene NAME        open this scene instead of the loading scene (e.g. Map, RenderSample)\n"
           "  --autoplay          a built-in player dives, mines, trades and buys floors, printing each "
           "event\n"
           "  --print-save        print the saved game state from the store and exit\n"
           "  --platform NAME     the device to run as: Android (default), iOS or Desktop\n"
           "  --network on|off    force the network reachability (default: look at the interfaces)\n"
           "  --cache-dir DIR     the cache folder (default: $XDG_CACHE_HOME/seaquarry or "
           "~/.cache/seaquarry)\n"
           "  --country-lookup URL  the https address of the country lookup (default: the setting)\n"
           "  --ca-file FILE      trust the certificates in FILE instead of the system's\n"
           "  --print-events      print the analytics log (one JSON object a line) and exit\n"
           "  --remote-config SRC the https address (or a local file) of the remote values\n"
           "  --ads on|off        whether the device has an ad network (default: the setting)\n"
           "  --ad-fill F         the chance, 0 to 1, that an ad is ready when asked\n"
           "  --seed N            the seed of every random draw, 0 to 18446744073709551615, so a run\n"
           "                      can be played again (default: a new one each run, printed at start)\n"
           "  --help              show this text\n"
           "Exit codes: 0 done, 1 cannot start (data folder, store, window), 2 bad arguments,\n"
           "  3 nothing to print (no saved game, no analytics log), 4 the game could not be saved\n"
           "  (the message says why).\n";
}

// Stops at the first bad argument with ok false and error set; the options read up to then stay in
// the result but are incomplete. Only the two returns at the end set ok to true.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args, const EnvLookup& env) {
    ParsedOptions r;
    AppOptions& o = r.options;
    // Records the error in r and also returns a copy, so a branch can return it directly; flag and
    // takeValue drop the copy and their caller returns r.
    auto fail = [&](std::string message) {
        r.ok = false;
        r.error = std::move(message) + " (see --help)";
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--data-dir=/a=b" gives the value "/a=b".
        // Arguments without two leading dashes stay whole.
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // The comma runs fail for its effect on r, then yields false: "--vsync=1" ends with
        // "--vsync takes no value".
        auto flag = [&]() { return !inlineValue || (fail(name + " takes no value"), false); };
        auto takeValue = [&](const char* what) {
            if (inlineValue) return true;
            // A next argument with two leading dashes is taken as an option, so "--frames --vsync"
            // reports a missing number, while "--frames -5" goes on to the range check. The equals
            // form can pass a value that starts with dashes.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                fail(name + " needs " + what);
                return false;
            }
            value = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            if (!flag()) return r;
            o.help = true;
        } else if (name == "--headless") {
            if (!flag()) return r;
            o.headless = true;
        } else if (name == "--report-fps") {
            if (!flag()) return r;
            o.reportFps = true;
        } else if (name == "--autoplay") {
            if (!flag()) return r;
            o.autoplay = true;
        } else if (name == "--print-save") {
            if (!flag()) return r;
            o.printSave = true;
        } else if (name == "--print-events") {
            if (!flag()) return r;
            o.printEvents = true;
        } else if (name == "--remote-config") {
            if (!takeValue("an https address or a file")) return r;
            if (value.empty() || value.starts_with("http://"))
                return fail("--remote-config wants an https address or a file, not \"" + value + "\"");
            o.remoteConfig = value;
        } else if (name == "--ads") {
            if (!takeValue("on or off")) return r;
            if (value != "on" && value != "off") return fail("--ads wants on or off, not \"" + value + "\"");
            // Stores 1 or 0, leaving -1 for an absent option; ConfigureDevice tells them apart
            // with >= 0.
            o.ads = value == "on";
        } else if (name == "--ad-fill") {
            if (!takeValue("a chance from 0 to 1")) return r;
            if (!ParseSeconds(value, o.adFill) || o.adFill < 0 || o.adFill > 1)
                return fail("--ad-fill wants a number from 0 to 1, not \"" + value + "\"");
        } else if (name == "--seed") {
            if (!takeValue("a whole number")) return r;
            uint64_t seed = 0;
            if (!ParseSeed(value, seed))
                return fail("--seed wants a whole number from 0 to 18446744073709551615, not \"" + value +
                            "\"");
            // Held in an optional, so a seed of 0 is a real choice and differs from no seed.
            o.seed = seed;
        } else if (name == "--scene") {
            if (!takeValue("a scene name")) return r;
            if (value.empty()) return fail("--scene needs a scene name");
            o.scene = value;
        } else if (name == "--vsync") {
            if (!flag()) return r;
            o.vsync = true;
        } else if (name == "--fps-cap") {
            if (!takeValue("a number of frames per second")) return r;
            // 0 is allowed because it switches the cap off; the frame and second limits refuse 0,
            // which is their value for no limit.
            if (!ParseInt(value, o.fpsCap) || o.fpsCap < 0)
                return fail("--fps-cap wants a whole number of frames per second (0: no cap), not \"" +
                            value + "\"");
        } else if (name == "--frames") {
            if (!takeValue("a number of frames")) return r;
            if (!ParseInt(value, o.frames) || o.frames <= 0)
                return fail("--frames wants a whole number above 0, not \"" + value + "\"");
        } else if (name == "--gameplay-frames") {
            if (!takeValue("a number of frames")) return r;
            if (!ParseInt(value, o.gameplayFrames) || o.gameplayFrames <= 0)
                return fail("--gameplay-frames wants a whole number above 0, not \"" + value + "\"");
        } else if (name == "--seconds") {
            if (!takeValue("a number of seconds")) return r;
            if (!ParseSeconds(value, o.seconds) || o.seconds <= 0)
                return fail("--seconds wants a number of seconds above 0, not \"" + value + "\"");
        } else if (name == "--screenshot") {
            if (!takeValue("a file name")) return r;
            if (value.empty()) return fail("--screenshot needs a file name");
            o.screenshot = value;
        } else if (name == "--platform") {
            if (!takeValue("a device name")) return r;
            platform::DevicePlatform p;
            if (!platform::Device::Parse(value, p))
                return fail("--platform wants Android, iOS or Desktop, not \"" + value + "\"");
            // Keeps the name Device gives the parsed value rather than the text typed, so
            // ConfigureDevice parses a known form.
            o.platform = std::string(platform::Device::Name(p));
        } else if (name == "--network") {
            if (!takeValue("on or off")) return r;
            if (value != "on" && value != "off")
                return fail("--network wants on or off, not \"" + value + "\"");
            o.network = value == "on";
        } else if (name == "--cache-dir" || name == "--ca-file") {
            if (!takeValue(name == "--ca-file" ? "a file" : "a folder")) return r;
            if (value.empty()) return fail(name + " needs a value");
            (name == "--ca-file" ? o.caFile : o.cacheDir) = value;
        } else if (name == "--country-lookup") {
            if (!takeValue("an https address")) return r;
            if (!value.starts_with("https://"))
                return fail("--country-lookup wants an https address, not \"" + value + "\"");
            o.countryLookup = value;
        } else if (name == "--data-dir") {
            if (!takeValue("a folder")) return r;
            if (value.empty()) return fail("--data-dir needs a folder");
            o.dataDir = value;
        } else if (name == "--size") {
            if (!takeValue("a size like 1280x720")) return r;
            // "1280x720" splits at index 4 into 1280 and 720. With "1280x720x2" the second part is
            // "720x2", which ParseInt refuses.
            auto x = value.find('x');
            if (x == std::string::npos || !ParseInt(value.substr(0, x), o.width) ||
                !ParseInt(value.substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 16384 || o.height > 16384)
                return fail("--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, not \"" + value + "\"");
        } else {
            return fail("unknown option \"" + args[i] + "\"");
        }
    }
    // Help returns ahead of the checks below, so it works without HOME; a bad argument anywhere in
    // the list has already failed by now.
    if (o.help) return r.ok = true, r;
    if (o.headless && !o.screenshot.empty())
        return fail("--screenshot needs the window and cannot be combined with --headless");
    if (o.dataDir.empty()) {
        o.dataDir = DefaultDataDir(env);
        if (o.dataDir.empty()) return fail("no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir");
    }
    // Unlike the data folder, a cache folder that is still empty after this is not an error here.
    if (o.cacheDir.empty()) o.cacheDir = platform::DeviceFolders::DefaultCachePath(env);
    r.ok = true;
    return r;
}

}  // namespace sq::app
