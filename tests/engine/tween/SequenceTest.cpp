/*
 * Builds sequences from tweens, intervals, callbacks and other sequences, then ticks the engine
 * and checks when each member plays. Members are added before the first frame, since a sequence
 * that has begun to play takes no more. From then on the sequence supplies their time, and calls
 * such as Kill on a member's own handle are ignored.
 */
#include "engine/tween/Sequence.h"

#include "tests/engine/tween/TweenTestSupport.h"

namespace sq {
namespace {

using Events = std::vector<std::string>;

TEST_F(TweenTest, SequencePlacesMembersOnItsTimeline) {
    // A delayed call with no callback does nothing but take up time, so the two notes mark exactly
    // when its stretch begins and ends.
    auto member = [&](const std::string& name, float duration) {
        return Tween::DelayedCall(duration, nullptr).OnStart(Note(name + "+")).OnComplete(Note(name + "-"));
    };
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.25f).AppendCallback(Note("inner"));
    Sequence s = Sequence::Create();
    s.Append(member("a", 0.5f))                     // 0 .. 0.5
        .Join(member("b", 0.25f))                   // 0 .. 0.25
        .AppendInterval(0.5f)                       // to 1
        .AppendCallback(Note("cb"))                 // at 1
        .Insert(0.25f, member("c", 0.25f))          // 0.25 .. 0.5
        .Append(member("d", 0.5f).SetDelay(0.25f))  // 1, playing 1.25 .. 1.75
        .Append(inner);                             // 1.75 .. 2
    s.OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    // Eight quarter-second frames cover the 2 s, and the bar closing each frame shows in which one
    // an event fell.
    for (int i = 0; i < 8; ++i) {
        Engine::Tick(0.25f);
        events.push_back("|");
    }
    // The delay of d ends at 1.25, so d+ belongs to the fifth frame, not to the fourth, where d
    // was placed. The nested sequence fires at 1.75 + 0.25 = 2, just before the outer one
    // completes.
    EXPECT_EQ(events, (Events{"a+", "b+", "b-", "c+", "|", "a-", "c-", "|", "|", "cb", "|", "d+", "|", "|",
                              "d-", "|", "inner", "done", "|"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceMembersStartFromWhereThePreviousOneLeft) {
    Sequence s = Sequence::Create();
    // The second scale reads its start when its turn comes. At 0.75 s it is halfway from 2 to 1,
    // so 1.5; a start read while building would make it run from 1 to 1.
    s.Append(Tween::Scale(tr, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::Scale(tr, 1.0f, 0.5f).SetEase(Ease::Linear));
    Run(0.25f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Run(0.5f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Run(0.25f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBackwards) {
    // One loop lasts 1 s, so 1.25 s is a quarter into the second. Restart has put x back to 0 and
    // waits in the interval; Yoyo plays backwards and stands where 0.75 s was, at 0.5. The
    // backward pass does not run the callback again, hence one call instead of two.
    const struct {
        LoopType type;
        float xEarlyInLoop2, end;
        int calls;
    } cases[] = {{LoopType::Restart, 0, 1, 2}, {LoopType::Yoyo, 0.5f, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Tweens::KillAll();
        tr->SetPosition({});
        int calls = 0;
        Sequence s = Sequence::Create();
        s.AppendCallback([&] { ++calls; })
            .AppendInterval(0.5f)
            .Append(Tween::MoveX(tr, 1, 0.5f).SetEase(Ease::Linear));
        s.SetLoops(2, c.type);
        Run(0.75f);
        EXPECT_FLOAT_EQ(tr->position().x, 0.5f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(tr->position().x, c.xEarlyInLoop2);
        Run(0.75f);
        EXPECT_FLOAT_EQ(tr->position().x, c.end);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, SequenceRefusesLateOrInvalidMembersAndOwnsItsMembers) {
    Sequence s = Sequence::Create();
    Tween member = Tween::MoveX(tr, 1, 1).SetEase(Ease::Linear);
    s.Append(member);
    // Once appended, the member obeys the sequence: these three calls change nothing, and it still
    // counts as playing.
    member.Kill();
    member.Pause();
    member.SetLoops(3);
    EXPECT_TRUE(member.IsPlaying());
    s.Append(member);                                                        // already in a sequence
    s.Append(s);                                                             // itself
    s.Append(Tween::MoveY(tr, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1));  // plays once
    // The first move gives 1 s and the endless one a single pass of 0.5 s. The repeated member and
    // the sequence itself add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Engine::Tick(0.25f);
    Tween late = Tween::MoveZ(tr, 1, 1).SetEase(Ease::Linear);
    s.Append(late);  // the sequence plays already: the tween stays on its own
    EXPECT_TRUE(log->Contains("already playing", LogType::Warning));
    EXPECT_TRUE(log->Contains("cannot contain itself", LogType::Warning));
    EXPECT_TRUE(log->Contains("endless tween plays once", LogType::Warning));
    EXPECT_TRUE(log->Contains("Kill is ignored on a tween inside a sequence", LogType::Warning));
    // The sequence ends at 0.25 + 1.25 = 1.5 s. The late tween has had 1.25 s on its own by then,
    // enough for its 1 s move along z.
    Run(1.25f);
    EXPECT_VEC3_NEAR(tr->position(), Vector3(1, 1, 1));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(member.IsActive());
    EXPECT_FALSE(late.IsActive());
}

}  // namespace
}  // namespace sq
