// Runs the store-page fuzz entry over its corpus and the test pages, so builds without
// libFuzzer exercise it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/StorePageFuzz.cpp"
#include "tests/framework/store/StoreTest.h"

namespace {

TEST(StorePageFuzzCorpus, EveryPageGivesACheckedRecordOrNone) {
    int ran = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SQ_TEST_DATA_DIR) / "pages")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++ran;
    }
    EXPECT_GE(ran, 7);
    for (const std::string& page : {ZUV::test::AndroidPage(std::string(300, 'x')), ZUV::test::AndroidPage("x", 399990)})
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(page.data()), page.size()), 0);
}

}  // namespace
