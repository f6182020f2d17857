// The first session from an empty data folder: the built-in player follows the tutorial of
// level 1 to its end, closing each message as a person would, and the save records every
// first-session sequence as completed, in the order they played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

using namespace sq::apptest;

const std::vector<std::string> kFirstSession = {"Level1_WalkToLift", "Level1_LiftDown",  "Level1_MineFirst",
                                                "Level1_RideUp",     "Level1_Exchange",  "Level1_BuyFloor",
                                                "Level1_BuildShop",  "Level1_BuyUpgrade"};

TEST(TutorialAutoplay, AFirstSessionPlaysEveryLevelOneSequenceAndTheSaveRecordsThem) {
    ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
    const fs::path dir = fs::temp_directory_path() / ("sq-tutorial-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string data = " --data-dir " + dir.string();

    Outcome run = Exec("--headless --autoplay --seconds 700" + data);
    ASSERT_EQ(run.code, 0) << run.out;
    for (const std::string& name : kFirstSession)
        EXPECT_EQ(Count(run.out, "autoplay: tutorial completed: " + name + " "), 1) << name << "\n"
                                                                                    << run.out;
    EXPECT_GE(Count(run.out, "autoplay: tutorial message: "), 4) << "the messages were shown and closed";

    Outcome save = Exec("--print-save" + data);
    ASSERT_EQ(save.code, 0);
    const nlohmann::json state = nlohmann::json::parse(save.out);
    EXPECT_EQ(state["TutorialState"]["CompletedTutorialSequenceNames"].get<std::vector<std::string>>(),
              kFirstSession);

    // A second session goes on from the save: no sequence plays again.
    Outcome again = Exec("--headless --autoplay --seconds 30" + data);
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(Count(again.out, "autoplay: tutorial"), 0) << again.out;
    fs::remove_all(dir);
}

}  // namespace
