/*
 * Moves a diver in and out of a trigger box at x = 10 and counts the enter and exit events of the
 * checker on it, with a second mover as the control.
 */
#include "PlayerTestSupport.h"
#include "game/player/PlayerChecker.h"

using namespace sq;
using namespace sq::test;

TEST_F(PlayerTest, CheckerReportsTheDiverEnteringAndLeavingAndIgnoresOthers) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition({10, 0, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2, 2});
    auto* checker = zone->AddComponent<Game::PlayerChecker>();
    int enters = 0, exits = 0;
    // Declared after the counters they capture, so they are destroyed before them.
    ScopedConnection e = checker->OnPlayerEnter().Connect([&] { ++enters; });
    ScopedConnection x = checker->OnPlayerExit().Connect([&] { ++exits; });

    GameObject* fish = GameObject::Create("Fish");
    fish->AddComponent<CharacterController>();
    fish->transform().SetPosition({10, 0, 0});
    // Left uninitialised, so the diver doesn't move by itself and stays where the test puts it.
    MakeDiver({0, 0, 0}, false);
    Frames();
    EXPECT_EQ(enters, 0) << "a mover without a diver is ignored";

    diver->transform().SetPosition({10, 0, 0});
    Frames();
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(checker->HasPlayer());
    EXPECT_EQ(checker->PlayerNeaby(), diver);

    // The other mover leaves while the diver is inside, which must not count as the diver's exit.
    fish->transform().SetPosition({30, 0, 0});
    Frames();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(checker->HasPlayer());

    diver->transform().SetPosition({0, 0, 0});
    Frames();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(checker->HasPlayer());

    // Enters once more so that Clear has a player to drop.
    diver->transform().SetPosition({10, 0, 0});
    Frames();
    checker->Clear();
    EXPECT_FALSE(checker->HasPlayer());
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 1) << "Clear raises nothing";
}
