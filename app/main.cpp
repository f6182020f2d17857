// seaquarry: the game's executable.
#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/render/LeakSuppressions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = sq::app::ParseAppOptions(args, [](const char* name) { return std::getenv(name); });
    // A failed parse is handled before the help flag is looked at, so a bad command line ends with
    // status 2 and its reason on stderr, even if help was asked for too.
    if (!parsed.ok) {
        std::fprintf(stderr, "seaquarry: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(sq::app::Usage().c_str(), stdout);
        return 0;
    }
    return sq::app::RunApp(parsed.options);
}
