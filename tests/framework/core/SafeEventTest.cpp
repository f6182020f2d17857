/*
 * Exercises the SafeEvent multicast event and its Action delegates: when two delegates count as
 * equal, how the listener list keeps its order and refuses duplicates, and what a raise does when
 * a listener edits the event, destroys it or throws. Listeners mostly append a name to the
 * fixture's calls vector, and the tests compare that vector with the expected names. The vector
 * keeps growing from raise to raise, so a test that wants to judge a second raise by itself clears
 * it first.
 */
#include "framework/core/SafeEvent.h"

#include <memory>
#include <stdexcept>

#include "FrameworkTest.h"
#include "engine/core/GameObject.h"

using namespace ZUV::Utility;
using Strings = std::vector<std::string>;

namespace {

// Being an engine component lets a test destroy a listener's target through its game object. Hit
// and Other share one signature, so delegates to them differ by member alone.
class Counter : public sq::Component {
    SQ_COMPONENT(Counter, "Tests.SafeEvent.Counter")
public:
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

// A wrapper failure without cause (not thrown from a handler).
struct Wrapped : std::runtime_error, std::nested_exception {
    using std::runtime_error::runtime_error;
};

// FreeA and FreeB agree in signature and body, so only the function's address tells their
// delegates apart.
void FreeA() {}
void FreeB() {}

}  // namespace

struct SafeEventTest : ZUV::test::FrameworkTest {
    Strings calls;
    // Each call wraps a new lambda, and separately built lambdas compare unequal, so two results
    // of Note("a") are two different listeners. Keep the returned Action when it has to be removed
    // or added again later. It holds this, so it must not be called after the fixture is gone.
    Action Note(std::string name) {
        return Action([this, name] { calls.push_back(name); });
    }
};

TEST_F(SafeEventTest, DelegateIdentity) {
    auto* a = sq::GameObject::Create("a")->AddComponent<Counter>();
    auto* b = sq::GameObject::Create("b")->AddComponent<Counter>();
    // Only the addresses matter. A delegate built from a token and a callable equals another one
    // with the same token, even though the two lambdas have different types.
    int token = 0, other = 0;
    // Wrapped once and then copied into both x and y, because a lambda delegate is equal to its
    // copies and not to another lambda that looks the same.
    Action lambda([] {});
    struct Case {
        const char* what;
        Action x, y;
        // Two null delegates are expected to be unequal as well, so a null cannot be found in a
        // list by comparison.
        bool equal;
    } cases[] = {
        {"same object and member", Action(a, &Counter::Hit), Action(a, &Counter::Hit), true},
        {"other object", Action(a, &Counter::Hit), Action(b, &Counter::Hit), false},
        {"other member", Action(a, &Counter::Hit), Action(a, &Counter::Other), false},
        {"same free function", Action(&FreeA), Action(&FreeA), true},
        {"other free function", Action(&FreeA), Action(&FreeB), false},
        {"same token", Action(&token, [] {}), Action(&token, [] {}), true},
        {"other token", Action(&token, [] {}), Action(&other, [] {}), false},
        {"copies of one lambda", lambda, lambda, true},
        {"two lambdas alike", Action([] {}), Action([] {}), false},
        {"null", Action(), Action(), false},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.x == c.y, c.equal) << c.what;
}

TEST_F(SafeEventTest, KeepsInsertionOrderWithoutDuplicates) {
    SafeEvent<void()> ev;
    EXPECT_FALSE(ev);
    Action a = Note("a"), b = Note("b");
    ev += a;
    ev += b;
    ev += a;         // present already
    ev += Action();  // null: ignored
    EXPECT_EQ(ev.Count(), 2);
    EXPECT_TRUE(ev);
    ev.Invoke();
    EXPECT_EQ(calls, (Strings{"a", "b"}));

    ev -= a;  // removing once removes the one entry
    EXPECT_EQ(ev.Count(), 1);
    // Remove tells whether an entry was taken out: a has already gone, so the answer is false and
    // b stays untouched.
    EXPECT_FALSE(ev.Remove(a));
    ev += a;  // back at the end
    ASSERT_EQ(ev.GetInvocationList().size(), 2u);
    EXPECT_TRUE(ev.GetInvocationList()[0] == b);
    ev.Clear();
    EXPECT_FALSE(ev);
}

TEST_F(SafeEventTest, ArgumentsReachEveryListener) {
    SafeEvent<void(int, const std::string&)> ev;
    std::vector<std::string> seen;
    // The two listeners format the same pair in opposite orders, giving "x7" and "7x", so a
    // listener that is skipped or called twice shows up in the result.
    ev += Delegate<void(int, const std::string&)>(
        [&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); });
    ev += Delegate<void(int, const std::string&)>(
        [&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
    ev.Invoke(7, "x");
    EXPECT_EQ(seen, (Strings{"x7", "7x"}));
}

TEST_F(SafeEventTest, ListenerRemovedDuringRaiseIsNeverCalledAfterwards) {
    auto* victim = sq::GameObject::Create("victim")->AddComponent<Counter>();
    Action next = Note("next"), last = Note("last");
    Action member(victim, &Counter::Hit);

    struct Case {
        const char* what;
        // Runs inside the first listener, in the middle of the raise. It receives the event and
        // the running delegate by reference because both are created anew for each case.
        std::function<void(SafeEvent<void()>&, Action& self)> during;
        Strings expected;
    } cases[] = {
        {"the one right after", [&](SafeEvent<void()>& ev, Action&) { ev -= next; }, {"first", "last"}},
        {"itself and the next",
         [&](SafeEvent<void()>& ev, Action& self) {
             ev -= self;
             ev -= next;
         },
         {"first", "last"}},
        {"all", [&](SafeEvent<void()>& ev, Action&) { ev.Clear(); }, {"first"}},
    };
    for (auto& c : cases) {
        calls.clear();
        SafeEvent<void()> ev;
        // Declared before it is assigned because the lambda captures it by reference: by the time
        // the event is raised, it holds the finished delegate that "itself and the next" passes to
        // the removal.
        Action first;
        first = Action([&] {
            calls.push_back("first");
            c.during(ev, first);
        });
        ev += first;
        ev += next;
        ev += last;
        ev.Invoke();
        EXPECT_EQ(calls, c.expected) << c.what;
        calls.clear();
        ev.Invoke();
        // Only "next" is counted, since the other listeners left on the event differ by case:
        // after Clear there are none, after "itself and the next" only last remains.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "next"), 0) << c.what << " (second raise)";
    }

    // The target of the following listener destroyed by the current one: dropped, not called.
    SafeEvent<void()> ev;
    ev += Action([&] { sq::Engine::DestroyImmediate(&victim->gameObject()); });
    ev += member;
    ev.Invoke();
    // The destroying lambda is the one entry left. It dereferences victim, so the event must not
    // be raised again after this point.
    EXPECT_EQ(ev.Count(), 1);
}

TEST_F(SafeEventTest, EventDestroyedByItsOwnListenerStopsSafely) {
    // Held by pointer so that the listener can free the event while its Invoke is still on the
    // stack. After the listener returns, Invoke may no longer touch the event's members.
    auto ev = std::make_unique<SafeEvent<void()>>();
    *ev += Action([&] { ev.reset(); });
    *ev += Note("after");  // belonged to the destroyed event: not called
    ev->Invoke();
    EXPECT_EQ(ev, nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SafeEventTest, ListenerAddedDuringRaiseWaitsForTheNext) {
    for (bool clearing : {false, true}) {
        calls.clear();
        SafeEvent<void()> ev;
        Action late = Note("late");
        ev += Action([&] {
            calls.push_back("adder");
            ev += late;
        });
        // InvokeAndClear cannot simply empty the list at the end: late joined during the raise and
        // has to survive it for the next one.
        clearing ? ev.InvokeAndClear() : ev.Invoke();
        EXPECT_EQ(calls, (Strings{"adder"}));
        calls.clear();
        ev.Invoke();
        // Invoke keeps the adder (its second add is a duplicate); InvokeAndClear dropped it.
        EXPECT_EQ(calls, clearing ? Strings{"late"} : (Strings{"adder", "late"})) << clearing;
    }
}

TEST_F(SafeEventTest, InvokeAndClearCallsEachOnceAndSkipsOnesRemovedMeanwhile) {
    SafeEvent<void()> ev;
    Action second = Note("second");
    ev += Action([&] {
        calls.push_back("first");
        // At this point second is still waiting for its call in the same raise, so the removal has
        // to reach the pending calls too.
        ev -= second;
    });
    ev += second;
    ev += Note("third");
    ev.InvokeAndClear();
    EXPECT_EQ(calls, (Strings{"first", "third"}));
    EXPECT_FALSE(ev);
    ev.InvokeAndClear();  // nothing left
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SafeEventTest, FailingListenerIsReportedAndRemovedWhileTheOthersRun) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        sq::LogType type;
        // The lines expected from Invoke and from InvokeAndClear. They differ only for the wrapper
        // without a cause, where Invoke also mentions the removal.
        const char* invokeLine;
        const char* clearLine;
    } cases[] = {
        {"plain failure", [] { throw std::runtime_error("boom"); }, sq::LogType::Exception,
         "SafeEvent std::runtime_error - boom", "SafeEvent std::runtime_error - boom"},
        {"wrapper with a cause",
         [] {
             try {
                 throw std::logic_error("inner cause");
             } catch (...) {
                 // Stores the logic_error being handled inside the new runtime_error. The log is
                 // expected to name that inner error and not the wrapper.
                 std::throw_with_nested(std::runtime_error("wrapper"));
             }
         },
         sq::LogType::Exception, "SafeEvent std::logic_error - inner cause",
         "SafeEvent std::logic_error - inner cause"},
        {"wrapper without cause", [] { throw Wrapped("no cause"); }, sq::LogType::Log,
         "SafeEvent remove with TargetInvocationException: no cause",
         "SafeEvent TargetInvocationException: no cause"},
    };
    for (auto& c : cases) {
        for (bool clearing : {false, true}) {
            log->Clear();
            calls.clear();
            SafeEvent<void()> ev;
            ev += Note("before");
            ev += Action([&] {
                calls.push_back("failing");
                c.fail();
            });
            ev += Note("after");
            clearing ? ev.InvokeAndClear() : ev.Invoke();
            EXPECT_EQ(calls, (Strings{"before", "failing", "after"})) << c.what;
            EXPECT_EQ(Lines(c.type), Strings{clearing ? c.clearLine : c.invokeLine}) << c.what;
            // Invoke drops just the failing listener, 3 - 1 = 2, while InvokeAndClear leaves none.
            EXPECT_EQ(ev.Count(), clearing ? 0 : 2) << c.what;
            calls.clear();
            ev.Invoke();
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "failing"), 0) << c.what;
        }
    }
}
