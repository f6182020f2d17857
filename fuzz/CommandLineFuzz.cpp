// The command line from any bytes: the arguments are the input split at NUL bytes, the
// environment a fixed table. Parsing either succeeds with sane values or says what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "HOME" ? "/home/player" : nullptr;
    };
    const sq::app::ParsedOptions parsed = sq::app::ParseAppOptions(args, env);
    if (!parsed.ok) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    const sq::app::AppOptions& o = parsed.options;
    if (o.help) return 0;
    if (o.frames < 0 || o.seconds < 0 || o.width < 64 || o.height < 64 || o.width > 16384 ||
        o.height > 16384 || o.dataDir.empty())
        std::abort();
    return 0;
}
