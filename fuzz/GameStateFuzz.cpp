// Fuzzes the saved-state reader with any text. A text either fails to read, or the tree it
// gives (values of the wrong kind skipped with warnings) is written to a text that reads back
// without a warning and writes the very same text again; anything else (a crash, a sanitizer
// report, a written text that does not read or warns) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/GameStateReader.h"
#include "game/core/GameStateWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace SaveManagerPackage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::vector<std::string> warnings;
    GameState first;
    if (!GameStateReader::Read(text, first, &why, &warnings)) return 0;
    const std::string written = GameStateWriter::Write(first);
    GameState second;
    warnings.clear();
    if (!GameStateReader::Read(written, second, &why, &warnings) || !warnings.empty()) {
        if (!warnings.empty()) why = warnings[0];
        std::fprintf(stderr, "a written save does not read back (%s):\n%s\n", why.c_str(), written.c_str());
        std::abort();
    }
    if (GameStateWriter::Write(second) != written) {
        std::fprintf(stderr, "a save changes when read and written again:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
