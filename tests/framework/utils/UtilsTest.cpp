/*
 * Covers the stateless helpers first (version and link building, text, weighted and shuffled
 * picks), then those that keep data on the device. The second group runs in a fixture that gives
 * it a temporary folder, a preference file inside it and a clock the test moves by hand. Random
 * helpers are seeded before use so that results repeat. Many checks concern fallbacks: what comes
 * back for empty, oversized, missing or unreadable input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/utils/BufferManager.h"
#include "framework/utils/ConstSettings.h"
#include "framework/utils/RandomList.h"
#include "framework/utils/Texture2DUtils.h"
#include "framework/utils/Utils.h"
#include "framework/utils/WeightedRandom.h"
#include "platform/DeviceFolders.h"
#include "tests/framework/core/FrameworkTest.h"

namespace ZUV::test {
namespace {

namespace fs = std::filesystem;
using Utility::Utils;

TEST(ConstSettings, VersionNumbersAndStoreLinks) {
    // Everything but the digits is dropped and the rest is read as one number: "v1.0.12" becomes
    // 1012. Text that gives no usable number yields 1.
    EXPECT_EQ(ConstSettings::GetVersionNumber("v1.0.12"), 1012u);
    EXPECT_EQ(ConstSettings::GetVersionNumber("1.2.3"), 123u);
    EXPECT_EQ(ConstSettings::GetVersionNumber(""), 1u);
    EXPECT_EQ(ConstSettings::GetVersionNumber("99999999999"), 1u) << "too large to parse";

    // The sink is attached around the one refused call, so the captured error can come from
    // nowhere else.
    auto log = std::make_shared<sq::CaptureLogSink>();
    sq::Debug::AddSink(log);
    EXPECT_EQ(ConstSettings::GetMarketURL("a"), "");
    EXPECT_TRUE(log->Contains("ConstSettings: GetMarketURL( app_alias ) is empty", sq::LogType::Error));
    sq::Debug::RemoveSink(log);
    EXPECT_EQ(ConstSettings::GetMarketURL("com.x.y"), "market://details?id=com.x.y");
    // The campaign part is one value inside the outer query, so its own "=" and "&" are escaped as
    // %3D and %26. The empty argument adds no field.
    EXPECT_EQ(ConstSettings::GetUTMLink("com.x.y", "OpenSelf", "zuv_referral", "", "com.x.y"),
              "market://details?id=com.x.y&referrer=utm_source%3DOpenSelf%26utm_medium%3Dzuv_referral");
}

TEST(Utils, TextHelpers) {
    // Numeric references are cut out, not turned into the character they stand for.
    EXPECT_EQ(Utils::UnencodeHtml("A&#39;B"), "AB");
    EXPECT_EQ(Utils::UnencodeHtml("plain text"), "plain text");
    EXPECT_EQ(Utils::UnencodeHtml("x&#1;y&#2"), "xy&#2") << "a reference without ';' stays";
    EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::Md5Sum("Sea Quarry"), Utils::Md5Sum("Sea Quarry"));
    EXPECT_EQ(Utils::Md5Sum("a").size(), 32u);
    EXPECT_EQ(Utils::ConvertToString(std::vector<int>{4, 5}), "Length = 2\n0:\t4\n1:\t5\n");
    EXPECT_FLOAT_EQ(Utils::CalcMultiplier(0.2f, 1.0f, 0.4f), 2.0f);
    EXPECT_FLOAT_EQ(Utils::CalcMultiplier(0.2f, 1.0f, 0.0f), 0.0f);
    // Index 7 is outside the three elements, so the copy comes back whole instead of failing.
    EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<int>{1, 2, 3}, 7), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(Utils::GetRandomIndex<int>({}, [](const int&) { return true; }), std::invalid_argument);
    // Only 3 passes the filter, so all 20 draws must return it whatever the generator gives.
    Utils::SetSeed(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Utils::GetRandomElement<int>({1, 2, 3, 4}, [](const int& v) { return v == 3; }), 3);
}

TEST(WeightedRandom, LookupsAndSearch) {
    // Lookups are running sums divided by the total. Weights 1, 1, 2 add up to 4, giving 1/4, 2/4
    // and 4/4.
    auto l = Utility::WeightedRandom::CalcLookups({1, 1, 2});
    ASSERT_EQ(l.size(), 3u);
    EXPECT_FLOAT_EQ(l[0], 0.25f);
    EXPECT_FLOAT_EQ(l[1], 0.5f);
    EXPECT_FLOAT_EQ(l[2], 1.0f);
    EXPECT_EQ(Utility::WeightedRandom::BinarySearch(0.1f, l), 0);
    // A value equal to an entry belongs to that entry: 0.5 gives index 1, not 2.
    EXPECT_EQ(Utility::WeightedRandom::BinarySearch(0.5f, l), 1);
    EXPECT_EQ(Utility::WeightedRandom::BinarySearch(0.9f, l), 2);
    // With no weights there is nothing to pick, and -1 says so; a caller must test for it before
    // indexing.
    EXPECT_EQ(Utility::WeightedRandom::PrecalculatedRandomW({}), -1);
    Utils::SetSeed(3);
    std::vector<int> hits(3);
    for (int i = 0; i < 4000; ++i)
        ++hits[size_t(Utility::WeightedRandom::RandomW({1, 1, 2}))];
    // The third weight is 2 of 4, so about half of the 4000 draws should hit it. The tolerance is
    // over six standard deviations (about 0.008) wide.
    EXPECT_NEAR(hits[2] / 4000.0, 0.5, 0.05);
}

TEST(RandomList, AShuffledCycleThatRepeatsUntilTheSizeChanges) {
    Utils::SetSeed(11);
    Utility::RandomList<int> list{1, 2, 3, 4, 5};
    std::vector<int> first, second;
    for (int i = 0; i < 5; ++i)
        first.push_back(*list.Get());
    for (int i = 0; i < 5; ++i)
        second.push_back(*list.Get());
    // The second round must match in order too, so the list is not shuffled again after a full
    // cycle.
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 5u);
    Utility::RandomList<int> empty;
    EXPECT_FALSE(empty.Get().has_value());

    Utility::BufferManager::SetVar("k", 5);
    EXPECT_EQ(Utility::BufferManager::GetVar<int>("k", 0), 5);
    // The stored value is an int; asking for another type returns the default instead of
    // converting.
    EXPECT_EQ(Utility::BufferManager::GetVar<std::string>("k", "none"), "none");
    Utility::BufferManager::RemoveVar("k");
    EXPECT_FALSE(Utility::BufferManager::Exists());
}

// Gives each test its own preference file and data folder. The process id in the folder name keeps
// parallel runs apart.
struct StoredUtils : FrameworkTest {
    fs::path dir;
    // Milliseconds since 1970, moved forward by the tests; the clock override reads it through the
    // fixture.
    int64_t now = 1'700'000'000'000;
    void SetUp() override {
        FrameworkTest::SetUp();
        dir = fs::temp_directory_path() / ("sq-utils-" + std::to_string(getpid()));
        // Removes what an earlier run with the same process id may have left, before the
        // preference file is opened there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        sq::WallClock::SetOverride([this] { return now; });
        sq::platform::DeviceFolders::SetPersistentDataPath(dir.string());
    }
    void TearDown() override {
        // The override captures this fixture, so it must be gone before the fixture is. The
        // preference file is closed before its folder is deleted.
        sq::WallClock::SetOverride(nullptr);
        sq::PlayerPrefs::Close();
        sq::platform::DeviceFolders::SetPersistentDataPath({});
        fs::remove_all(dir);
        FrameworkTest::TearDown();
    }
};

TEST_F(StoredUtils, TimeStampsAreUtcSoATimeZoneChangeNeverShiftsThem) {
    // The last argument is what comes back when no time is stored, shown with both values. The
    // later checks pass the opposite of what they expect, so a fallback cannot make them succeed.
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, true)) << "nothing stored: the default";
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, false));
    const char* tz = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = tz ? tz : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    Utils::SetCurrentTimeToPref("stamp");
    setenv("TZ", "Asia/Tokyo", 1);  // the player flies 14 hours east
    tzset();
    now += 3'600'000;  // an hour later
    // 3600 s have passed: less than one day, but more than the 3599 s asked for on the next line.
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));
    EXPECT_TRUE(Utils::HasTimePassedSeconds("stamp", 3599, false));
    // Another 24 hours make 25 in total, past the one-day limit.
    now += 86'400'000;
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, false));
    // An unset variable is not the same as an empty one, so the original state decides between
    // restoring and removing. tzset then makes the C library read it again.
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    sq::PlayerPrefs::SetString("stamp", "yesterday");
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, true)) << "an unreadable value: the default";

    const std::string uid = Utils::GetUID();
    // 36 characters is the length of a hyphenated UUID. The second call must return the stored id,
    // not make a new one.
    EXPECT_EQ(uid.size(), 36u);
    EXPECT_EQ(Utils::GetUID(), uid);
}

// The part before the first slash becomes the file name, so "com.other.game/extra" maps to the
// same icon as "com.other.game". For "/etc" that part is empty and for "../../outside" it is "..",
// and both are refused, as is a name with a space.
TEST_F(StoredUtils, IconPathsAcceptOnlyPlainFileNamesAndACorruptIconIsDeleted) {
    struct Case {
        const char* alias;
        const char* file;  // nullptr: refused
    } cases[] = {{"com.other.game", "com.other.game.png"},
                 {"com.other.game/extra", "com.other.game.png"},
                 {"my_app-2", "my_app-2.png"},
                 {"", nullptr},
                 {"..", nullptr},
                 {".", nullptr},
                 {"../../outside", nullptr},
                 {"a b", nullptr},
                 {"/etc", nullptr}};
    for (const Case& c : cases) {
        auto path = ConstSettings::GetStorageIconPath(c.alias);
        if (!c.file) {
            EXPECT_FALSE(path) << c.alias;
            continue;
        }
        ASSERT_TRUE(path) << c.alias;
        EXPECT_EQ(*path, (dir / "ZUVPromo" / c.file).string());
    }

    sq::PixelImage icon;
    icon.width = icon.height = 2;
    // 2 x 2 pixels of four bytes each make the 16 bytes.
    icon.rgba.assign(16, 200);
    ASSERT_TRUE(Utility::Texture2DUtils::CacheLikeIconFor("com.other.game", icon));
    sq::PixelImage back;
    EXPECT_TRUE(Utility::Texture2DUtils::TryLoadIconFor("com.other.game", back));
    EXPECT_EQ(back.width, 2);
    const fs::path cached = dir / "ZUVPromo" / "com.other.game.png";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(cached) << "not a png";
    EXPECT_FALSE(Utility::Texture2DUtils::TryLoadIconFor("com.other.game", back));
    EXPECT_FALSE(fs::exists(cached)) << "an unreadable icon is deleted so it is fetched again";
    EXPECT_TRUE(log->Contains("Can't read content at " + cached.string(), sq::LogType::Error));
}

}  // namespace
}  // namespace ZUV::test
