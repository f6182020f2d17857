// The store survives the process being killed at any moment: the headless autoplay is killed
// with SIGKILL twenty times in a row at seeded random moments, and after each kill the store
// opens, the saved state parses, and nothing a completed run saved is lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "tests/app/AppProcess.h"

namespace {

using namespace sq::apptest;

// What must never go backwards once saved: the floors bought, what was paid into buildings,
// the upgrade levels, and the money while none of those grew (the autoplay only earns, and
// spends only on floors, buildings and upgrades).
struct Progress {
    std::string level;
    std::set<int> floors;
    double paidIntoBuildings = 0;
    int upgradeLevels = 0;
    double money = 0;
    bool startItemsGiven = false;
};

Progress Read(const nlohmann::json& save) {
    Progress p;
    const nlohmann::json& inventory = save.at("InventoryState");
    p.money = inventory.at("inventoryItemDatas").value("Money", 0.0);
    p.startItemsGiven = inventory.value("WasGiveStartItems", false);
    for (const auto& [id, state] : save.at("ConstructionStates").at("States").items())
        p.paidIntoBuildings += state.at("NumberItemsToBuild").get<double>();
    for (const auto& [id, state] : save.at("UpgradesState").at("UpgradeStates").items())
        p.upgradeLevels += state.at("Level").get<int>();
    const nlohmann::json& levels = save.at("LevelStates");
    // A save written in the loading scene, before the first map built its level, has none.
    if (levels.at("CurrentLevelStateId").is_null()) return p;
    p.level = levels.at("CurrentLevelStateId").get<std::string>();
    for (const auto& f : levels.at("States").at(p.level).at("OpenFloorIndices"))
        p.floors.insert(f.get<int>());
    return p;
}

// Later keeps everything earlier held.
void ExpectKeeps(const Progress& later, const Progress& earlier, const std::string& when) {
    // Twenty runs can buy the next island: the level only moves on ("Level1" < "Level2"), and
    // the floors are those of the current level.
    if (!earlier.level.empty()) {
        EXPECT_GE(later.level, earlier.level) << when << ": the current island went back";
    }
    if (later.level == earlier.level || earlier.level.empty()) {
        EXPECT_TRUE(std::includes(later.floors.begin(), later.floors.end(), earlier.floors.begin(),
                                  earlier.floors.end()))
            << when << ": a bought floor was lost (" << earlier.floors.size() << " before, "
            << later.floors.size() << " now)";
    }
    EXPECT_GE(later.paidIntoBuildings, earlier.paidIntoBuildings) << when << ": a building payment was lost";
    EXPECT_GE(later.upgradeLevels, earlier.upgradeLevels) << when << ": an upgrade level was lost";
    if (later.level == earlier.level && later.floors == earlier.floors &&
        later.paidIntoBuildings == earlier.paidIntoBuildings &&
        later.upgradeLevels == earlier.upgradeLevels) {
        EXPECT_GE(later.money, earlier.money - 1e-6) << when << ": money went back with nothing bought";
    }
    if (earlier.startItemsGiven) {
        EXPECT_TRUE(later.startItemsGiven) << when;
    }
}

class Durability : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
        dir_ = fs::temp_directory_path() / ("sq-durability-" + std::to_string(getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Durability, KilledAutoplayNeverBreaksTheStoreNorLosesACompletedSave) {
    constexpr int kKills = 20;
    // Runs that end by themselves (and so save at quit) before these kills: the first kills
    // land on an empty folder, the later ones on saved progress.
    const std::set<int> completedBefore = {3, 12};
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> lifeMs(300, 1500);

    const std::string dataDir = "--data-dir " + dir_.string();
    bool completed = false, seenSave = false;
    Progress lastCompleted, lastSeen;
    for (int i = 0; i < kKills; ++i) {
        if (completedBefore.count(i)) {
            Outcome run = Exec("--headless --autoplay --seconds 90 " + dataDir);
            ASSERT_EQ(run.code, 0) << "a completed run before kill " << i << ":\n" << run.out;
            Outcome printed = Exec("--print-save " + dataDir);
            ASSERT_EQ(printed.code, 0) << "a completed run leaves a save";
            Progress now = Read(nlohmann::json::parse(printed.out));
            if (seenSave) ExpectKeeps(now, lastSeen, "the completed run before kill " + std::to_string(i));
            lastCompleted = lastSeen = now;
            completed = seenSave = true;
        }
        const int life = lifeMs(random);
        const std::string when = "kill " + std::to_string(i) + " after " + std::to_string(life) + " ms";
        EXPECT_TRUE(
            RunAndKill({"--headless", "--autoplay", "--seconds", "100000", "--data-dir", dir_.string()},
                       std::chrono::milliseconds(life)))
            << when << ": the run ended before the kill";

        Outcome printed = Exec("--print-save " + dataDir);
        if (printed.code == 3) {
            EXPECT_FALSE(seenSave) << when << ": a save that was there is gone";
            continue;
        }
        ASSERT_EQ(printed.code, 0) << when << ": the store does not open or holds no state";
        nlohmann::json save = nlohmann::json::parse(printed.out, nullptr, false);
        ASSERT_FALSE(save.is_discarded()) << when << ": the saved state is not JSON:\n" << printed.out;
        Progress now;
        ASSERT_NO_THROW(now = Read(save)) << when << ": the saved state lacks its parts:\n" << printed.out;
        if (completed) ExpectKeeps(now, lastCompleted, when + " (against the last completed save)");
        if (seenSave) ExpectKeeps(now, lastSeen, when + " (against the save before)");
        lastSeen = now;
        seenSave = true;
    }
    ASSERT_TRUE(completed);
    EXPECT_FALSE(lastCompleted.floors.empty())
        << "the completed runs bought a floor, so the check had something to keep";

    // The store still plays on after the kills.
    Outcome last = Exec("--headless --autoplay --seconds 5 " + dataDir);
    EXPECT_EQ(last.code, 0) << last.out;
}

// The mended fault: a kill lost the whole session, because only scene loads, pause, focus
// loss and quit saved. Purchases and exchanges now request a save through the 10 s spacing, so
// a kill loses at most that much: each run here is killed at a seeded game time, and every
// floor it bought is in the save, and the save was written after every purchase and exchange
// made more than the spacing before the kill (its play time, which grows with the game time,
// is past them; a save writes the whole tree). Headless runs some 250 times faster than real
// time, so a commit of a few milliseconds spans a few game seconds: the margin below.
TEST_F(Durability, AKilledRunKeepsItsPurchasesAndExchangesUpToTheSpacing) {
    constexpr double kSpacing = 10.0, kCommitMargin = 3.0;
    std::mt19937 random(20241224u);
    std::uniform_real_distribution<double> killAt(45.0, 140.0);
    int floorsChecked = 0, eventsChecked = 0;
    double playedBefore = 0;  // play time in the save when the run started
    for (int run = 0; run < 6; ++run) {
        const double target = killAt(random);
        const std::string when = "run " + std::to_string(run) + " killed at " + std::to_string(target) + " s";
        std::vector<std::pair<double, int>> floorsBought;
        std::vector<double> progress;  // purchases, exchanges and buildings, by game time
        double last = 0;
        bool killed = false;
        RunAndKillWhen(
            {"--headless", "--autoplay", "--seconds", "100000", "--data-dir", dir_.string()},
            [&](const std::string& line) {
                const double at = AtSeconds(line);
                if (at < 0) return false;
                last = at;
                int floor = 0;
                if (std::sscanf(line.c_str(), "autoplay: floor bought: %d", &floor) == 1)
                    floorsBought.emplace_back(at, floor);
                for (const char* kind : {"autoplay: floor bought", "autoplay: items exchanged",
                                         "autoplay: upgrade bought", "autoplay: shop built"})
                    if (line.starts_with(kind)) progress.push_back(at);
                return at >= target;
            },
            killed);
        ASSERT_TRUE(killed) << when << ": the run ended by itself";
        Outcome printed = Exec("--print-save --data-dir " + dir_.string());
        ASSERT_EQ(printed.code, 0) << when;
        const nlohmann::json save = nlohmann::json::parse(printed.out);
        const Progress now = Read(save);
        const double played = save["StatisticState"]["TotalTimeInGameInSeconds"].get<double>() - playedBefore;
        const double safe = last - kSpacing - kCommitMargin;  // what must be saved by the kill
        for (const auto& [at, floor] : floorsBought) {
            if (at > safe) continue;
            ++floorsChecked;
            EXPECT_TRUE(now.floors.count(floor))
                << when << ": floor " << floor << " bought at " << at << " s is lost";
        }
        for (double at : progress) {
            if (at > safe) continue;
            ++eventsChecked;
            EXPECT_GE(played, at - 1.0)
                << when << ": the last save (" << played << " s into the run) came before "
                << "the purchase or exchange at " << at << " s";
        }
        playedBefore += played;
    }
    EXPECT_GE(floorsChecked, 1) << "the kills came late enough to hold runs to their purchases";
    EXPECT_GE(eventsChecked, 6);
}

}  // namespace
