// The game executable end to end: the built-in player from an empty data folder, then the
// saved state read back through --print-save, then a second run that goes on from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/AppProcess.h"
#include "tests/support/HttpsTestServer.h"

namespace {

namespace fs = std::filesystem;
using namespace sq::apptest;

// Overlapping matches count too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Each test gets its own folder in dir_, wiped before and after it. Runs within one test share
// that folder, and this is how a later run finds what an earlier one saved.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
        // The process id keeps test processes running at the same time out of each other's
        // folders. Wiping the folder first covers an id that comes round again with leftovers.
        dir_ = fs::temp_directory_path() / ("sq-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The leading space lets it be appended straight after the other arguments.
    std::string DataDir() const { return " --data-dir " + dir_.string(); }
    // Starts the game binary once more just to print the store, so call it after the playing run
    // has ended. EXPECT is used because gtest's ASSERT needs a function returning void. Output
    // that is not JSON makes parse throw, which gtest reports as a failure.
    nlohmann::json Save() {
        Outcome r = Exec("--print-save" + DataDir());
        EXPECT_EQ(r.code, 0);
        return nlohmann::json::parse(r.out);
    }
    // A missing "Money" entry reads as 0, but both outer keys must be there: operator[] on a const
    // json cannot add them.
    static double Money(const nlohmann::json& s) {
        return s["InventoryState"]["inventoryItemDatas"].value("Money", 0.0);
    }
    fs::path dir_;
};

TEST_F(EndToEnd, AutoplayEarnsBuysAndMinesAndASecondRunGoesOnFromTheSave) {
    // This has to come before the first playing run, which fills the folder.
    EXPECT_EQ(Exec("--print-save" + DataDir()).code, 3) << "an empty folder holds no save";

    Outcome first = Exec("--headless --autoplay --seconds 240" + DataDir());
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_GE(Count(first.out, "autoplay: dive started"), 2) << first.out;
    EXPECT_GE(Count(first.out, "autoplay: object mined"), 5) << first.out;
    EXPECT_GE(Count(first.out, "autoplay: items exchanged"), 1) << first.out;
    EXPECT_GE(Count(first.out, "autoplay: floor bought"), 1) << first.out;
    EXPECT_EQ(Count(first.out, "autoplay: summary:"), 1);
    EXPECT_EQ(Count(first.out, "seaquarry: headless, scene \"LoadingScene\""), 1) << "the run starts there";
    EXPECT_EQ(Count(first.out, "autoplay: consent window answered"), 1)
        << "without a lookup address the consent window is shown, and the player confirms it";

    nlohmann::json save = Save();
    for (const char* key : {"GeneralState", "MapSwitchState", "TutorialState", "InventoryState",
                            "SettingsState", "StatisticState", "LevelStates"})
        EXPECT_TRUE(save.contains(key)) << key;
    const nlohmann::json& levels = save["LevelStates"];
    // ASSERT, since the lines below index into this level's state.
    ASSERT_EQ(levels["CurrentLevelStateId"], "Level1");
    const nlohmann::json& level = levels["States"]["Level1"];
    EXPECT_TRUE(level["IsPurchased"].get<bool>());
    // Holds the numbers of bought floors, which start at 2; the floor open from the start is not
    // listed.
    ASSERT_FALSE(level["OpenFloorIndices"].empty()) << "at least one floor bought";
    int damaged = 0, dead = 0;
    // The two counts are independent: an object with both damage and the death flag raises both.
    for (const auto& [id, o] : level["MiningObjectStates"]["States"].items()) {
        EXPECT_EQ(o["Id"], id);
        if (o["DamageReceived"].get<double>() > 0) ++damaged;
        if (o["WasDie"].get<bool>()) ++dead;
    }
    EXPECT_GT(damaged, 0);
    EXPECT_GT(dead, 0);
    const double money = Money(save);
    const size_t floors = level["OpenFloorIndices"].size();
    // Adds 40 back for each bought floor. With one floor bought the sum passes 40 just when some
    // money is left, as 5 + 40 = 45 does.
    EXPECT_GT(money + 40.0 * double(floors), 40.0) << "money was earned beyond the first floor's price";

    // The same data folder as before, so this run loads the first one's save.
    Outcome second = Exec("--headless --autoplay --seconds 120" + DataDir());
    ASSERT_EQ(second.code, 0) << second.out;
    nlohmann::json after = Save();
    // Level1 again as the second run left it, not the level named Level2.
    const nlohmann::json& level2 = after["LevelStates"]["States"]["Level1"];
    EXPECT_GE(level2["OpenFloorIndices"].size(), floors) << "bought floors are kept";
    // The space after the 2 keeps floor numbers such as 20 from matching. A run starting afresh
    // would have to buy floor 2 again.
    EXPECT_EQ(Count(second.out, "floor bought: 2 "), 0) << "the second run starts where the first ended";
    EXPECT_EQ(Count(second.out, "autoplay: consent window answered"), 0) << "consent is asked once";
    EXPECT_TRUE(after["GeneralState"]["IsGDPRAccepted"].get<bool>());
    EXPECT_TRUE(after["InventoryState"]["WasGiveStartItems"].get<bool>());
}

// The floor of every mining object of the shipped level 1, by its saved id.
std::map<std::string, int> FloorsByGuid() {
    std::ifstream in(std::string(SQ_CONTENT_DIR) + "/resources/Levels/Level1Sea.json");
    const nlohmann::json level = nlohmann::json::parse(in);
    std::map<std::string, int> floors;
    // A std::function rather than auto, so that the lambda can call itself for the children.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        // Floors lie 10 units apart downwards, and the height is rounded to the nearest one: y =
        // -20 gives floor 2, y = -14 gives floor 1. The height is the object's own local one;
        // parents' offsets are not added.
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("$type", "") == "Game.Scripts.Utils.Guid")
                floors[c["Id"]] = int(std::lround(-o["transform"]["localPosition"][1].get<double>() / 10));
        for (const auto& child : o.value("children", nlohmann::json::array()))
            walk(child);
    };
    walk(level);
    return floors;
}

TEST_F(EndToEnd, TenMinutesOfAutoplayDiveDeeperThanTheFirstFloorAndCountThePlayTime) {
    Outcome run = Exec("--headless --autoplay --seconds 600" + DataDir());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("Log: PlayedTime;Time:600;"), std::string::npos) << "no played time for analytics";
    const size_t summary = run.out.find("autoplay: summary:");
    ASSERT_NE(summary, std::string::npos);
    int deepest = -1, mined = -1;
    // Searching from the summary onwards skips the same words in earlier event lines.
    const size_t at = run.out.find("deepest floor ", summary);
    ASSERT_NE(at, std::string::npos) << run.out.substr(summary);
    // A result of 2 means both numbers were read, so neither is still the -1 it started with.
    ASSERT_EQ(std::sscanf(run.out.c_str() + at, "deepest floor %d (mined on %d)", &deepest, &mined), 2);
    EXPECT_GE(deepest, 2);
    EXPECT_GE(mined, 2);

    nlohmann::json save = Save();
    // Below the 600 s played, which leaves room for time not yet counted at the last save.
    EXPECT_GT(save["StatisticState"]["TotalTimeInGameInSeconds"].get<double>(), 500);
    const std::map<std::string, int> floors = FloorsByGuid();
    int minedDeep = 0;
    for (const auto& [id, o] :
         save["LevelStates"]["States"]["Level1"]["MiningObjectStates"]["States"].items()) {
        auto floor = floors.find(id);
        // Must stop the test here, as the next line dereferences the iterator.
        ASSERT_NE(floor, floors.end()) << id << " is no object of the level";
        if (floor->second >= 2 && (o["WasDie"].get<bool>() || o["DamageReceived"].get<double>() > 0))
            ++minedDeep;
    }
    EXPECT_GT(minedDeep, 0) << "the save holds no mining below floor 1";
}

// Once the second island's fourth floor is open, the built-in player keeps mining there and on
// the floors above. It once rode to a floor mined bare, found nothing, headed up one floor and
// rode down again, so after that purchase it mined a quarter as much.
TEST_F(EndToEnd, LongAutoplayKeepsMiningOnceTheDeepestFloorRunsBare) {
    Outcome run = Exec("--headless --autoplay --seconds 12000 --seed 1" + DataDir());
    ASSERT_EQ(run.code, 0) << run.err;
    const size_t island = run.out.find("autoplay: island reached: Level2");
    ASSERT_NE(island, std::string::npos) << "the run never reached the second island";
    // Starts at the arrival on Level2, because Level1 has a floor 4 of its own whose purchase is
    // logged earlier.
    const size_t bought = run.out.find("autoplay: floor bought: 4 ", island);
    ASSERT_NE(bought, std::string::npos) << "the run never opened the second island's floor 4";
    double from = 0;
    // Reads the game time from the purchase's own line, where it stands as "(at ... s)".
    ASSERT_EQ(std::sscanf(run.out.c_str() + run.out.find("(at ", bought), "(at %lf s)", &from), 1);
    ASSERT_LT(from, 11000) << "too little of the run is left after the purchase to judge";
    const int mined = Count(run.out.substr(bought), "autoplay: object mined");
    // A rate, so the bar scales with the time left: a purchase at 8000 s leaves 4000 s and asks
    // for at least 200 objects. The check above keeps the divisor over 1000.
    EXPECT_GE(mined / (12000 - from), 0.05)
        << mined << " objects mined in the " << 12000 - from << " s after the purchase";
}

// The country lookup of the loading scene, answered by a local server: a consent country gets
// the window (the built-in player confirms it), another country goes straight to the map, and
// a start after consent sends no request.
TEST_F(EndToEnd, TheLoadingSceneAsksTheLookupServerAndShowsTheConsentWindowOnlyWhereNeeded) {
    sq::test::HttpsTestServer server;
    ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
    auto run = [&](const std::string& path, const std::string& dir) {
        // 6 s: the first dive waits for the tutorial's welcome message to be read and closed.
        return Exec("--headless --autoplay --seconds 6 --network on --ca-file " + server.caFile() +
                    " --country-lookup " + server.Url(path) + " --data-dir " + dir);
    };
    // The last case differs from the first in letter case alone, yet expects no window.
    struct Case {
        const char* path;
        int windows;
    } cases[] = {{"/country/FR", 1}, {"/country/US", 0}, {"/country/fr", 0}};
    int n = 0;
    for (const Case& c : cases) {
        // A fresh folder for each case, since a consent saved by one would hide the window in the
        // next.
        const std::string dir = (dir_ / std::to_string(n++)).string();
        Outcome o = run(c.path, dir);
        ASSERT_EQ(o.code, 0) << o.out;
        EXPECT_EQ(Count(o.out, "autoplay: consent window answered"), c.windows) << c.path << "\n" << o.out;
        EXPECT_GE(Count(o.out, "autoplay: dive started"), 1) << c.path << ": the map was reached\n" << o.out;
    }
    EXPECT_EQ(server.Requests().size(), 3u);
    // Folder 0 belongs to the first case, where the window was confirmed, so consent is already
    // stored there.
    Outcome again = run("/country/FR", (dir_ / "0").string());
    EXPECT_EQ(Count(again.out, "autoplay: consent window answered"), 0) << again.out;
    EXPECT_EQ(server.Requests().size(), 3u) << "a start after consent sends no request";
}

TEST_F(EndToEnd, BadArgumentsAndAnUnusableDataFolderFailWithoutTouchingTheStore) {
    struct Case {
        const char* args;
        const char* why;
    };
    // Created by hand, as no game run has made it yet and the plain file needs a place.
    fs::create_directories(dir_);
    const fs::path file = dir_ / "plain-file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    // DataDir() is appended to each of these, so the word after the bare "--seconds" is
    // "--data-dir", which is no number.
    const Case cases[] = {
        {"--frames -3 --headless", "negative frame count"},
        {"--no-such-flag", "unknown flag"},
        {"--seconds", "missing value"},
    };
    // Exact codes: a crash (killed by a signal, -1 here) must not pass for a refusal.
    for (const Case& c : cases)
        EXPECT_EQ(Exec(std::string(c.args) + DataDir()).code, 2) << c.why;
    EXPECT_EQ(Exec("--headless --frames 2 --data-dir " + file.string()).code, 1) << "data folder is a file";
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite")) << "nothing was written";
}

// The mended faults: a read-only store file was found out only when every save failed, and
// --print-save opened the store for writing, so it failed on a read-only folder.
TEST_F(EndToEnd, AReadOnlyStoreIsReportedAtStartAndPrintSaveStillReadsIt) {
    ASSERT_EQ(Exec("--headless --autoplay --seconds 40" + DataDir()).code, 0);
    const std::string saved = Exec("--print-save" + DataDir()).out;
    ASSERT_FALSE(saved.empty());
    fs::permissions(dir_ / "prefs.sqlite",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The execute bits stay on, for without them the files inside a folder cannot be reached at
    // all.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permission bits do not hold back root, so the run must drop such rights for the test to mean
    // something under a root account. The checks after it are EXPECTs, so the test goes on to make
    // the folder writable again, which TearDown needs to empty it.
    Outcome printed = Exec("--print-save" + DataDir(), AsUnprivileged());
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_EQ(printed.out, saved) << "the same save, read from a read-only folder";

    // Others may write to the folder again while the store file stays read-only, so the refusal
    // below must come from the file.
    fs::permissions(
        dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_all);
    Outcome run = Exec("--headless --frames 10" + DataDir(), AsUnprivileged());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("prefs.sqlite is read-only"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("make it writable"), std::string::npos) << run.err;
    fs::permissions(dir_, fs::perms::owner_all);
}

// The mended fault: a session whose every save failed exited 0, as if all was kept. Here
// another program holds the store's write lock for the whole run.
TEST_F(EndToEnd, ASessionWhoseSavesAllFailedExitsNonZeroAndSaysHowToFixIt) {
    // Creates the store, so that there is a database to lock.
    ASSERT_EQ(Exec("--headless --frames 5" + DataDir()).code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Reading
    // stays possible, so the game can still start and load.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome run = Exec("--headless --autoplay --seconds 40" + DataDir());  // trades and buys: saves
    // The lock must be gone before the last run below, which expects to save.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Differs from the codes checked above: 1 for an unusable store, 2 for bad arguments, 3 for no
    // save.
    EXPECT_EQ(run.code, 4) << run.err;
    EXPECT_NE(run.err.find("the game could not be saved"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("locked"), std::string::npos) << "names what failed: " << run.err;
    EXPECT_NE(run.err.find("Free some storage space"), std::string::npos) << run.err;
    EXPECT_EQ(Exec("--headless --frames 5" + DataDir()).code, 0)
        << "once the store is free, saves work again";
}

}  // namespace
