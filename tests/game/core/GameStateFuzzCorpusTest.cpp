// Runs the saved-state fuzz entry over the corpus of broken and odd texts, so that builds
// without libFuzzer exercise it too: each text must fail cleanly or survive a round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/GameStateFuzz.cpp"
#include "tests/game/core/SaveTestSupport.h"

namespace {

TEST(GameStateFuzzCorpus, EveryTextFailsCleanlyOrRoundTrips) {
    const std::filesystem::path corpus = std::filesystem::path(SQ_TEST_DATA_DIR) / "broken";
    int ran = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++ran;
    }
    EXPECT_GE(ran, 20);
    for (const char* golden : {"first-launch.json", "filled.json"}) {
        const std::string text = sq::test::ReadTestData(golden);
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
    }
}

}  // namespace
