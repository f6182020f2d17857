/*
 * Checks how item counts change, how changes are announced, and how counts survive closing,
 * resuming and a relaunch. A change is truncated, stored in the saved game state, raised to the
 * inventory listeners and then followed by a re-evaluation of conditions. Close and Resume move
 * the carried items between the held count and a set-aside count, and several tests guard against
 * that amount being handed out twice. The manager and the game state are static, so tests that
 * need a fresh start reset them and call Load again.
 */
#include "game/economy/InventoryManager.h"

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/core/SaveManager.h"
#include "game/progression/ConditionManager.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::InventoryManager;
using Change = std::pair<std::string, double>;
constexpr std::string_view kMining = InventoryManager::TestItemId;

class InventoryManagerTest : public EconomyTest {};

TEST_F(InventoryManagerTest, ChangesAreTruncatedTowardZeroAndAnnouncedAsApplied) {
    auto& changes = RecordChanges();
    const std::pair<double, double> cases[] = {{2.7, 2}, {-2.9, -2}, {0.4, 0}, {-0.4, 0}, {10, 10}};
    double expected = 0;
    // The running total goes 2, 0, 0, 0, 10. Truncation applies to each change and not to the sum,
    // so the lost fractions don't add up to a whole item later. A change that truncates to 0 is
    // still announced once.
    for (auto [count, applied] : cases) {
        changes.clear();
        InventoryManager::AddToItem(kMining, count);
        expected += applied;
        EXPECT_EQ(InventoryManager::GetItemCount(kMining), expected) << "after adding " << count;
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0], Change(std::string(kMining), applied));
        if (applied == 0) {
            // Truncating -0.4 gives -0.0, which compares equal to 0, so the equality check above
            // can't notice the sign.
            EXPECT_FALSE(std::signbit(changes[0].second)) << "no -0 for " << count;
        }
    }
    // Written straight into the saved tree.
    EXPECT_EQ(
        *SaveManagerPackage::GameStateManager::GameState().InventoryState.inventoryItemDatas.Find(kMining),
        expected);
}

TEST_F(InventoryManagerTest, UnknownIdIsCreatedWithZeroAndAnnounced) {
    auto& changes = RecordChanges();
    // Reading has a side effect here: an id not seen before is stored with 0 and raised as a
    // change of 0. A listener that reads counts can therefore set off a further raise.
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0);
    EXPECT_TRUE(InventoryManager::GetAllItems().ContainsKey("Money"));
    EXPECT_EQ(changes, (std::vector<Change>{{"Money", 0}}));
    // Known now: asking again announces nothing.
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InventoryManagerTest, ConditionsAreReEvaluatedAfterTheListenersOfEveryChange) {
    std::vector<std::string> calls;
    // The scoped connections end with the test, so the lambdas can't be called after the local
    // list they capture is gone.
    ScopedConnection listener =
        InventoryManager::OnInventoryChanged().Connect([&](const std::string&, double change) {
            calls.push_back("changed " + std::to_string(int(change)));
        });
    ScopedConnection conditions = Conditions::ConditionManager::OnConditionUpdated().Connect([&] {
        // Reads the count from inside the handler to show that the new total is already stored by
        // then: 3 after the addition, 2 after the withdrawal.
        calls.push_back("conditions at " + std::to_string(int(InventoryManager::GetItemCount(kMining))));
    });
    InventoryManager::AddToItem(kMining, 3);
    InventoryManager::Withdraw(kMining, 1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"changed 3", "conditions at 3", "changed -1", "conditions at 2"}));
}

TEST_F(InventoryManagerTest, NonFiniteChangeIsRefusedWithAnError) {
    // Added before recording starts, so an empty list at the end means neither refused call raised
    // anything.
    InventoryManager::AddToItem(kMining, 5);
    auto& changes = RecordChanges();
    InventoryManager::AddToItem(kMining, std::numeric_limits<double>::quiet_NaN());
    InventoryManager::AddToItem(kMining, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(log_->Count(LogType::Error), 2u);
}

TEST_F(InventoryManagerTest, ListenersMayChangeTheInventoryFromInsideTheRaise) {
    // An exchange-like listener: every mined item received turns into 3 money at once.
    ScopedConnection exchange =
        InventoryManager::OnInventoryChanged().Connect([](const std::string& id, double change) {
            // The sign check ends the recursion: the withdrawal below raises a negative change for
            // the same id, which would otherwise run the exchange again.
            if (id == kMining && change > 0) {
                InventoryManager::AddToItem("Money", change * 3);
                InventoryManager::Withdraw(kMining, change);
            }
        });
    // A listener added from inside a raise hears only later raises; one that drops itself
    // hears nothing more.
    int lateCalls = 0;
    ScopedConnection late;
    ScopedConnection once;
    int onceCalls = 0;
    // Connected after the exchange, so its first call comes from the inner raise for the money and
    // not from the outer one. It captures `once` by reference to be able to disconnect itself
    // while it runs.
    once = InventoryManager::OnInventoryChanged().Connect([&](const std::string&, double) {
        ++onceCalls;
        once.Disconnect();
        late =
            InventoryManager::OnInventoryChanged().Connect([&](const std::string&, double) { ++lateCalls; });
    });
    auto& changes = RecordChanges();

    // The outer raise of 4 reaches the exchange first, which raises Money 12 and then the mined
    // item -4 before it returns. Since `late` was connected while the outer raise was under way,
    // it doesn't hear that one when it continues.
    InventoryManager::AddToItem(kMining, 4);

    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 12);
    // Inner changes are announced before the outer raise reaches later listeners.
    EXPECT_EQ(changes,
              (std::vector<Change>{{"Money", 12}, {std::string(kMining), -4}, {std::string(kMining), 4}}));
    EXPECT_EQ(onceCalls, 1);
    // `late` was connected inside the first inner raise; it hears the second inner raise.
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(InventoryManagerTest, HasEnoughAndTryGetMaxEnough) {
    Game::ItemAsset* money = MakeItem("Money");
    InventoryManager::AddToItem("Money", 30);
    EXPECT_TRUE(InventoryManager::HasEnough(Game::ItemInstance(money, 30)));
    EXPECT_FALSE(InventoryManager::HasEnough(Game::ItemInstance(money, 31)));
    // An empty price is affordable. With several entries each must be covered, so the missing Gem
    // below fails the whole list although the money suffices.
    EXPECT_TRUE(InventoryManager::HasEnough(std::vector<Game::ItemInstance>{}));
    EXPECT_FALSE(InventoryManager::HasEnough(std::vector<Game::ItemInstance>{
        Game::ItemInstance(money, 1), Game::ItemInstance(MakeItem("Gem"), 1)}));
    // Refused even for an amount of 0, which a plain comparison of counts would let through.
    EXPECT_FALSE(InventoryManager::HasEnough(Game::ItemInstance(nullptr, 0)));  // a price without a kind
    EXPECT_TRUE(log_->Contains("without an item kind", LogType::Error));

    struct Case {
        double held, need;
        bool ok;
        double max;
    };
    // The result is the smaller of held and needed, and it takes at least one whole item to
    // succeed: 30 held of 50 needed gives 30, while 0.5 held gives false and 0.
    for (Case c : {Case{30, 50, true, 30}, Case{30, 10, true, 10}, Case{1, 50, true, 1},
                   Case{0, 50, false, 0}, Case{0.5, 50, false, 0}}) {
        // Set directly: 0.5 is not reachable through AddToItem.
        InventoryManager::GetAllItems()["Gem"] = c.held;
        // Starts at -1 so that a failing call has to write the 0 itself.
        double max = -1;
        EXPECT_EQ(InventoryManager::TryGetMaxEnough("Gem", c.need, max), c.ok) << c.held;
        EXPECT_EQ(max, c.max) << c.held;
    }
}

TEST_F(InventoryManagerTest, CloseSetsTheCarriedItemsAsideAndResumeGivesThemBack) {
    InventoryManager::AddToItem("Money", 7);
    InventoryManager::AddToItem(kMining, 12);
    InventoryManager::Close();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 0);
    EXPECT_EQ(InventoryManager::ClosedItemCount(), 12);
    InventoryManager::Resume();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 12);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 7);
}

// The lose panel calls Resume() on every focus loss and Close() on every pause while it
// shows; a focus loss without a pause before it (a notification shade, a dialog) must not
// hand out the carried amount again.
TEST_F(InventoryManagerTest, RepeatedFocusLossesNeverCreateItems) {
    struct Case {
        const char* name;
        const char* events;  // R: focus lost (Resume), C: paused (Close)
        double held;         // "MiningItem" held afterwards, of 12 carried
    };
    // In CCRR the second Close finds nothing held and must keep the 12 already set aside instead
    // of replacing them with 0. RCRC ends on a Close, so its 12 are set aside and 0 are held.
    const Case cases[] = {
        {"focus losses only", "RRR", 12},         {"pause then focus losses", "CRRR", 12},
        {"background twice", "RCRC", 0},          {"background, back, shade", "RCRR", 12},
        {"pauses then focus losses", "CCRR", 12},
    };
    for (const Case& c : cases) {
        InventoryManager::ResetForTests();
        InventoryManager::Load();
        // Assigned and not added, so each case starts at exactly 12 whatever the previous one left
        // behind.
        InventoryManager::GetAllItems()[kMining] = 12;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'R') InventoryManager::Resume();
            if (*e == 'C') InventoryManager::Close();
            // Checked after each event, so a surplus that a later event would hide still fails.
            EXPECT_LE(InventoryManager::GetItemCount(kMining) + InventoryManager::ClosedItemCount(), 12)
                << c.name;
        }
        EXPECT_EQ(InventoryManager::GetItemCount(kMining), c.held) << c.name;
    }
}

TEST_F(InventoryManagerTest, ALostDiveForfeitsItsSetAsideItemsWhenTheNextDiveStarts) {
    InventoryManager::AddToItem(kMining, 12);
    InventoryManager::Close();  // gave up: the 12 are lost
    // Starting a dive drops the set-aside 12. Without that, the Resume below would bring the count
    // to 17.
    Game::GameController::NotifyStartDiving();
    InventoryManager::AddToItem(kMining, 5);
    InventoryManager::Resume();  // focus loss during the next dive's lose panel
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 5);
    EXPECT_EQ(InventoryManager::ClosedItemCount(), 0);
}

TEST_F(InventoryManagerTest, ResumeFromAListenerOfItsOwnChangeGivesNothingMore) {
    InventoryManager::AddToItem(kMining, 5);
    InventoryManager::Close();
    // Connected after Close, so only Resume's own change can trigger it. The set-aside amount has
    // to be cleared before that change is raised, or the nested Resume would give the same 5
    // again.
    ScopedConnection again = InventoryManager::OnInventoryChanged().Connect(
        [](const std::string&, double) { InventoryManager::Resume(); });
    InventoryManager::Resume();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 5);
}

TEST_F(InventoryManagerTest, LoadGivesStartItemsOnceAndCountsSurviveARelaunch) {
    auto& state = SaveManagerPackage::GameStateManager::GameState().InventoryState;
    // The flag is set even when there was nothing to give, so it records that the step ran and not
    // that items arrived.
    EXPECT_TRUE(state.WasGiveStartItems);
    EXPECT_TRUE(state.inventoryItemDatas.empty());  // no start items

    InventoryManager::AddToItem(kMining, 9);
    SaveManagerPackage::SaveManager::SaveAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    // Both in-memory states are dropped after the save, so the 9 can only come back from the
    // stored preferences.
    SaveManagerPackage::GameStateManager::ResetForTests();
    InventoryManager::ResetForTests();
    InventoryManager::Load();
    EXPECT_EQ(InventoryManager::GetItemCount(kMining), 9);
}

TEST_F(InventoryManagerTest, UseBeforeLoadBindsToTheGameStateWithAWarning) {
    InventoryManager::ResetForTests();
    InventoryManager::AddToItem(kMining, 3);
    InventoryManager::AddToItem(kMining, 3);
    // Two calls but one warning: the first binds the inventory to the game state, and the second
    // finds it bound.
    EXPECT_EQ(log_->Count(LogType::Warning), 1u);
    EXPECT_EQ(
        *SaveManagerPackage::GameStateManager::GameState().InventoryState.inventoryItemDatas.Find(kMining),
        6);
}

}  // namespace
}  // namespace sq::test
