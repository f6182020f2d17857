#pragma once
// Opens a web page in the desktop's browser. Only http and https addresses are opened, and
// the opener is started directly (no shell), so an address can never become a command.
//   UrlOpener::Open(settings.android_policy_url);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sq::platform {

class UrlOpener {
public:
    // An http or https address with a host and no blanks or control characters.
    static bool IsOpenable(std::string_view url);
    // The opener's argument list for this address: {"xdg-open", url}.
    static std::vector<std::string> CommandLine(std::string_view url);
    // False (with a warning) for a refused address or an opener that cannot be started.
    static bool Open(std::string_view url);

    // Replaces the process start (tests, the headless app); null restores it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
};

}  // namespace sq::platform
