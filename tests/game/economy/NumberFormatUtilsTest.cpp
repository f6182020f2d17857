/*
 * Pins down, with tables of inputs and expected strings, how amounts are turned into text and how
 * wall-clock time becomes whole seconds. Both truncate instead of rounding, so a displayed amount
 * is not rounded up past the real one.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "game/economy/NumberFormatUtils.h"
#include "game/economy/TimeManager.h"

namespace {

using Utils::NumberFormat::NumberFormatUtils;

struct FormatCase {
    double value;
    const char* text;
};

TEST(NumberFormatUtilsTest, GetStringFromDoubleTruncatesToOneDecimalWithPostfix) {
    // Postfixes start at 10000, and a zero decimal is dropped: 10050 is 10.05K, cut to 10K. T is
    // the largest postfix, so 1.29e15 stays 1290T. Negative values get none.
    const FormatCase cases[] = {
        {0, "0"},           {250, "250"},      {9999, "9999"},        {10000, "10K"},     {10050, "10K"},
        {10150, "10.1K"},   {10300, "10.3K"},  {12345, "12.3K"},      {15000, "15K"},     {999999, "999.9K"},
        {1000000, "1M"},    {1234567, "1.2M"}, {999999999, "999.9M"}, {2000000000, "2B"}, {5e12, "5T"},
        {1.29e15, "1290T"}, {2.5, "2.5"},      {-20000, "-20000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(NumberFormatUtils::GetStringFromDouble(c.value), c.text) << "value " << c.value;
}

TEST(NumberFormatUtilsTest, EveryTenthOfThePostfixRangesKeepsItsDigit) {
    // Whole amounts whose first decimal is exact must not lose it to binary rounding.
    for (int tenths = 100; tenths < 10000; ++tenths) {
        const double value = tenths * 100.0;
        std::string expected = std::to_string(tenths / 10);
        if (tenths % 10) expected += "." + std::to_string(tenths % 10);
        ASSERT_EQ(NumberFormatUtils::GetStringFromDouble(value), expected + "K") << value;
        ASSERT_EQ(NumberFormatUtils::GetStringFromDouble(value * 1e9), expected + "T") << value * 1e9;
    }
}

TEST(NumberFormatUtilsTest, GetAddPointsShowsOneTruncatedDecimal) {
    // The float nearest to 2.3 lies slightly below it, so plain truncation of the exact value
    // would show 2.2. A negative value that truncates to zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {1.25f, "1.2"}, {3.0f, "3"},      {0.05f, "0"},     {2.3f, "2.3"},
        {0.5f, "0.5"},  {12.99f, "12.9"}, {-1.25f, "-1.2"}, {-0.05f, "0"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(NumberFormatUtils::GetAddPoints(value), text) << value;
}

TEST(NumberFormatUtilsTest, DefaultTextIsShortestRoundTripWithExponentAtTheEdges) {
    const FormatCase cases[] = {
        {1234, "1234"},     {-3, "-3"},           {-0.0, "0"},
        {0.1, "0.1"},       {2.5, "2.5"},         {1e14, "100000000000000"},
        {1e15, "1E+15"},    {1.5e20, "1.5E+20"},  {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {123.456, "123.456"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(NumberFormatUtils::ToDefaultString(c.value), c.text);
}

TEST(TimeManagerTest, TimestampIsWholeSecondsOfTheWallClock) {
    sq::WallClock::SetOverride([] { return int64_t{1'700'000'000'999}; });
    EXPECT_EQ(Game::TimeManager::Timestamp(), 1'700'000'000);
    // The override is global, so it is removed before other tests read the clock.
    sq::WallClock::SetOverride(nullptr);

    using namespace std::chrono;
    // Truncated toward zero: -1.5 s gives -1, where rounding down would give -2.
    EXPECT_EQ(Game::TimeManager::GetTimestamp(system_clock::time_point(milliseconds(-1500))), -1);
    EXPECT_EQ(Game::TimeManager::GetTimestamp(sys_days{2024y / 1 / 1}), 1'704'067'200);
}

}  // namespace
