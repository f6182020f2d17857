// Runs the text-reader fuzz entry over a small corpus in every format, so builds without
// libFuzzer exercise it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/LocalizationTextFuzz.h"

TEST(TextReadersFuzzCorpus, EveryInputReadsFailsOrThrowsCleanlyInEveryFormat) {
    using ZUV::Localization::TextFormat;
    int ran = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SQ_TEST_DATA_DIR) / "corpus")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (TextFormat f : {TextFormat::XmlSingleRoot, TextFormat::JsonSingleRoot, TextFormat::Obsolete}) {
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(FuzzLocalizationText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), f),
                      0);
            ++ran;
        }
    }
    EXPECT_GE(ran, 30);
}
