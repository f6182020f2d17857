/*
 * Drives tweens through engine frames and checks what reaches the transforms, the setters and the
 * callbacks. Time moves only when a test ticks the engine, so each expected value follows from
 * counting frames, mostly quarter seconds whose sums are exact in binary. Notes from callbacks
 * land in one event list, which lets a test compare their order as well as their number. Complete
 * and Kill take effect at once, whether called between frames or from inside a callback, and a
 * handle stays harmless to use after its tween has ended.
 */
#include "engine/tween/Tween.h"

#include <stdexcept>

#include "tests/engine/tween/TweenTestSupport.h"

namespace sq {
namespace {

using Events = std::vector<std::string>;

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAndEndsOnce) {
    Tween t = Tween::Move(tr, {10, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    EXPECT_TRUE(t.IsActive());
    // Thirty of sixty frames bring the linear move to half of 10. The next 29 stop one frame short
    // of the end, so the list must still be empty, and the sixtieth frame fires both callbacks,
    // complete before kill.
    for (int i = 0; i < 30; ++i)
        Engine::Tick(1 / 60.f);
    EXPECT_NEAR(tr->position().x, 5, 1e-3f);
    for (int i = 0; i < 29; ++i)
        Engine::Tick(1 / 60.f);
    EXPECT_TRUE(events.empty());
    Engine::Tick(1 / 60.f);
    EXPECT_EQ(tr->position(), Vector3(10, 0, 0));
    EXPECT_EQ(events, (Events{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    // A further second of frames must not repeat the callbacks of the finished tween.
    Run(1);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = Tween::Move(tr, {10, 0, 0}, 1).SetDelay(0.5f).OnStart(Note("start"));
    Run(0.25f);
    tr->SetPosition({2, 0, 0});  // moved by someone else during the delay
    EXPECT_TRUE(events.empty());
    // The delay ends exactly on this frame: the tween starts and reads x = 2, but has no playing
    // time yet, so the object has not moved.
    Run(0.25f);
    EXPECT_EQ(events, (Events{"start"}));
    EXPECT_VEC3_NEAR(tr->position(), Vector3(2, 0, 0));
    Run(0.5f);
    // Half the duration under OutQuad is 0.75 of the way, 2 + 8 * 0.75 = 8. A start read at
    // creation would give 7.5.
    EXPECT_NEAR(tr->position().x, 2 + 8 * 0.75f, 1e-4f);  // the default ease is OutQuad
    // Elapsed leaves out the delay: 1 s has passed in total, of which 0.5 s was playing time.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, EachKindDrivesItsProperty) {
    auto* parent = GameObject::Create("Parent");
    // The offset parent makes local and world positions differ, so a move written in the wrong
    // space shows up as an x that is off by 100.
    parent->transform().SetPosition({100, 0, 0});
    Transform* child = &GameObject::Create("Child", &parent->transform())->transform();
    Transform* spinner = &GameObject::Create("Spinner")->transform();
    Transform* lift = &GameObject::Create("Lift")->transform();
    lift->SetPosition({5, 0, 0});
    Transform* walker = &GameObject::Create("Walker")->transform();
    Transform* jumper = &GameObject::Create("Jumper")->transform();
    float value = -1, alpha = 0.5f, peakAlpha = 0;
    Color color = Color::white();

    Tween::LocalMove(child, {0, 4, 0}, 1).SetEase(Ease::Linear);
    Tween::Scale(tr, 3.0f, 1).SetEase(Ease::Linear);
    Tween::LocalRotate(tr, {0, 90, 0}, 1).SetEase(Ease::Linear);
    // The shortest way to 270 degrees would be 90 degrees backwards. This mode turns the full
    // angle, which is why the halfway check expects 135.
    Tween::Rotate(spinner, {0, 270, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tween::MoveY(lift, 4, 1).SetEase(Ease::Linear);
    // The walker's own position at the origin is the first point, so the path is 2 + 2 = 4 long.
    // Progress is measured by length: three quarters of the time is 3 units, which is (2, 1, 0).
    Tween::Path(walker, {{2, 0, 0}, {2, 2, 0}}, 1).SetEase(Ease::Linear);
    // From replaces the start that would be read from the object, so the way runs from -10 to 10
    // and its middle is 0.
    Tween::Move(jumper, {10, 0, 0}, 1).From(Vector3(-10, 0, 0)).SetEase(Ease::Linear);
    Tween::Float(0, 10, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Tween::To(
        go, [&] { return color; }, [&](Color c) { color = c; }, Color(0, 0, 0, 0), 1)
        .SetEase(Ease::Linear);
    // OutBack rises above 1 before it settles. Recording the highest alpha on every update shows
    // that the value handed to the setter was held at 1 throughout, not just at the end.
    Tween::Alpha(
        go, [&] { return alpha; }, [&](float a) { alpha = a; }, 1, 1)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { peakAlpha = std::max(peakAlpha, alpha); });

    Run(0.25f);
    lift->SetPosition({7, lift->position().y, 0});  // a single-axis move leaves the other axes live
    Run(0.25f);
    EXPECT_VEC3_NEAR(child->localPosition(), Vector3(0, 2, 0));
    EXPECT_VEC3_NEAR(child->position(), Vector3(100, 2, 0));
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(tr->localEulerAngles().y, 45, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(spinner->rotation(), Quaternion::Euler(0, 135, 0)), 0, 0.1f);
    EXPECT_VEC3_NEAR(lift->position(), Vector3(7, 2, 0));
    EXPECT_VEC3_NEAR(walker->position(), Vector3(2, 0, 0));  // the corner, half the length
    EXPECT_VEC3_NEAR(jumper->position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(alpha, 1);  // OutBack overshoots; alpha stops at 1

    Run(0.25f);
    EXPECT_VEC3_NEAR(walker->position(), Vector3(2, 1, 0));
    Run(0.25f);
    EXPECT_VEC3_NEAR(child->localPosition(), Vector3(0, 4, 0));
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(3, 3, 3));
    // Compares the angle between the rotations, since one rotation can be written with different
    // Euler angles, such as 270 and -90.
    EXPECT_NEAR(Quaternion::Angle(tr->localRotation(), Quaternion::Euler(0, 90, 0)), 0, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(spinner->rotation(), Quaternion::Euler(0, 270, 0)), 0, 0.1f);
    EXPECT_VEC3_NEAR(walker->position(), Vector3(2, 2, 0));
    EXPECT_VEC3_NEAR(jumper->position(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(color, Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(peakAlpha, 1);
}

TEST_F(TweenTest, NullTargetsAndSettersMakeNoTween) {
    // Creation still returns a handle when it refuses its arguments, so a chain of setters after
    // it needs no check. The logged error is what tells the caller.
    Tween none = Tween::Move(nullptr, {1, 1, 1}, 1);
    Tween noSetter = Tween::Float(0, 1, 1, nullptr);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(noSetter.IsActive());
    none.SetEase(Ease::Linear).OnComplete([] {}).Kill();  // harmless on an empty handle
    EXPECT_TRUE(log->Contains("Tween::Move: the transform is null", LogType::Error));
    EXPECT_TRUE(log->Contains("Tween::Float: the setter is empty", LogType::Error));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // The move runs from 0 to 2 in 1 s. A quarter into the second loop, Restart is at 0.5 again,
    // Yoyo has come back from 2 to 1.5, and Incremental has gone on from 2 to 2.5. With three
    // loops Yoyo ends on a forward pass, at 2, and Incremental ends at 3 * 2 = 6.
    const struct {
        LoopType type;
        float x[3];  // at 0.25, 1.25 and 2.25 s
        float end;
    } cases[] = {
        {LoopType::Restart, {0.5f, 0.5f, 0.5f}, 2},
        {LoopType::Yoyo, {0.5f, 1.5f, 0.5f}, 2},
        {LoopType::Incremental, {0.5f, 2.5f, 4.5f}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fixture is set up once for the whole test, so each case clears the tweens and the
        // position left by the one before.
        Tweens::KillAll();
        tr->SetPosition({});
        int steps = 0, completes = 0;
        Tween::MoveX(tr, 2, 1)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Run(0.25f);
        EXPECT_NEAR(tr->position().x, c.x[0], 1e-4f);
        Run(1);
        EXPECT_NEAR(tr->position().x, c.x[1], 1e-4f);
        EXPECT_EQ(steps, 1);
        Run(1);
        EXPECT_NEAR(tr->position().x, c.x[2], 1e-4f);
        EXPECT_EQ(completes, 0);
        // The end of the last loop counts as a step too: three steps, but a single completion.
        Run(0.75f);
        EXPECT_NEAR(tr->position().x, c.end, 1e-4f);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
    // A shortest-turn rotation keeps turning the same way, loop after loop.
    Tweens::KillAll();
    // Each loop adds 90 degrees: 1.5 loops give 135 and three give 270. The total passes the
    // half-turn, where a shortest turn worked out anew from the start would swing the other way.
    Tween::LocalRotate(tr, {0, 90, 0}, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Run(1.5f);
    EXPECT_NEAR(Quaternion::Angle(tr->localRotation(), Quaternion::Euler(0, 135, 0)), 0, 0.1f);
    Run(1.5f);
    EXPECT_NEAR(Quaternion::Angle(tr->localRotation(), Quaternion::Euler(0, 270, 0)), 0, 0.1f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheCurrentLoop) {
    Tween t = Tween::MoveX(tr, 2, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Note("complete"));
    // Ten loops have passed and the eleventh is half done, so x is 1. The passed loops did not
    // fire OnComplete, as the single note after Complete shows.
    Run(10.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(tr->position().x, 1, 1e-4f);
    t.Complete();
    EXPECT_NEAR(tr->position().x, 2, 1e-4f);
    EXPECT_EQ(events, (Events{"complete"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    // At scale 0 the frames still tick but carry no scaled time. The delayed call is held as well;
    // the tween set to unscaled time runs to its end.
    Time::SetTimeScale(0);
    Tween scaled = Tween::MoveX(tr, 1, 1);
    float unscaled = 0;
    Tween::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetUpdate(true).SetEase(Ease::Linear);
    Tween::DelayedCall(0.5f, Note("delayed"));
    Run(2);
    EXPECT_EQ(tr->position().x, 0);
    EXPECT_EQ(scaled.Elapsed(), 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
    EXPECT_TRUE(events.empty());
    Time::SetTimeScale(2);
    // At scale 2 this quarter second counts as 0.5 s. That is just enough for the delayed call,
    // and it brings the move halfway, which OutQuad turns into 0.75.
    Run(0.25f);
    EXPECT_EQ(events, (Events{"delayed"}));
    EXPECT_NEAR(tr->position().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, CurveEaseShapesTheTweenOverTheCurvesKeys) {
    // Up and back down: a curve that ends at 0 returns the object to where it started.
    AnimationCurve tent{Keyframe(0, 0, 0, 2), Keyframe(0.5f, 1, 2, -2), Keyframe(1, 0, -2, 0)};
    // The tangents make both sides of the tent straight, so the scale is 1.5 at a quarter, 2 in
    // the middle and 1 at the end. The last frame must therefore apply the curve's final value and
    // not write the target of 2.
    Tween::Scale(tr, 2.0f, 1).SetEase(tent);
    // Authored over 2 s: the tween plays the whole curve in its own duration.
    float stretched = 0;
    // Halfway through the tween the curve is read at 1 s, where it is 0.5, giving 5. Reading it at
    // the tween's own 0.5 s would give 2.5.
    Tween::Float(0, 10, 1, [&](float v) { stretched = v; }).SetEase(AnimationCurve::Linear(0, 0, 2, 1));
    // Before its first key the curve holds the first key's value.
    float held = -1;
    // The curve is laid over the tween from time 0, not from its first key at 0.5. At a quarter it
    // is still held at 0, and the starting value of -1 proves that the setter did run.
    Tween::Float(0, 10, 1, [&](float v) { held = v; }).SetEase(AnimationCurve::Linear(0.5f, 0, 1, 1));
    float linear = 0;
    // The explicit Linear makes the refusal visible: halfway it gives 5, while a fall back to the
    // default OutQuad would give 7.5.
    Tween::Float(0, 10, 1, [&](float v) { linear = v; }).SetEase(Ease::Linear).SetEase(AnimationCurve());

    Run(0.25f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_FLOAT_EQ(held, 0);
    Run(0.25f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(stretched, 5, 1e-4f);
    EXPECT_FLOAT_EQ(linear, 5);  // an empty curve is refused; the ease stays
    EXPECT_TRUE(log->Contains("the curve has no keys", LogType::Warning));
    Run(0.5f);
    EXPECT_VEC3_NEAR(tr->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(held, 10);
}

TEST_F(TweenTest, KillCallsOnKillNeverOnCompleteAndKillCompleteFinishes) {
    Tween t = Tween::MoveX(tr, 10, 1).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Run(0.5f);
    t.Kill();
    EXPECT_EQ(events, (Events{"kill"}));
    EXPECT_FALSE(t.IsActive());
    Run(1);
    EXPECT_FLOAT_EQ(tr->position().x, 5);
    // The handle now refers to an ended tween, so neither call may fire a callback again or move
    // the object from 5.
    t.Kill();
    t.Complete();
    EXPECT_EQ(events, (Events{"kill"}));

    Tween u = Tween::MoveX(tr, 20, 1).OnComplete(Note("complete u")).OnKill(Note("kill u"));
    Run(0.5f);
    // Passing true finishes first: the object jumps to the target, then OnComplete runs, then
    // OnKill.
    u.Kill(true);
    EXPECT_FLOAT_EQ(tr->position().x, 20);
    EXPECT_EQ(events, (Events{"kill", "complete u", "kill u"}));

    Tween::DelayedCall(5, Note("called now")).SetDelay(1).Kill(true);  // still waiting: called at once
    EXPECT_EQ(events.back(), "called now");
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Tween old = Tween::DelayedCall(1, nullptr);
    old.Kill();
    Engine::Tick(0.25f);  // the slot is free again
    Tween fresh = Tween::DelayedCall(0.5f, Note("fresh"));
    // Without this the test could pass for the wrong reason. Both handles must share an index, so
    // that something besides the index has to tell them apart.
    ASSERT_EQ(old.id().index, fresh.id().index);
    // Each of these calls would spoil the new tween if it got through: it would be paused, loop
    // forever, wait 5 s, write the wrong note or end early.
    old.Pause();
    old.SetLoops(-1).SetDelay(5).OnComplete(Note("old"));
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(events, (Events{"fresh"}));
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
    Tween t = Tween::MoveX(tr, 10, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    // Time spent paused is not made up later. The move holds at 2.5, and the next quarter second
    // after Play takes it to 5.
    Run(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FLOAT_EQ(tr->position().x, 2.5f);
    t.Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(tr->position().x, 5);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    // The tweens differ in what they are tied to: the transform, its game object, a member inside
    // a sequence, another object, or nothing. Each kill below must end its own group and leave the
    // others running.
    Transform* other = &GameObject::Create("Other")->transform();
    Tween move = Tween::MoveX(tr, 10, 1).OnKill(Note("move killed"));
    Tween call = Tween::DelayedCall(1, Note("call fired")).SetTarget(go);
    Sequence seq = Sequence::Create();
    seq.AppendInterval(0.25f).Append(Tween::Scale(tr, 2.0f, 1));
    Tween elsewhere = Tween::MoveX(other, 5, 1).OnComplete(Note("elsewhere complete"));
    Tween free = Tween::Float(0, 1, 1, [](float) {});
    EXPECT_TRUE(Tween::IsTweening(tr));

    Tween::Kill(tr);
    EXPECT_EQ(events, (Events{"move killed"}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());  // it holds a tween of the transform
    EXPECT_TRUE(call.IsActive());  // its target is the game object, not the transform
    EXPECT_FALSE(Tween::IsTweening(tr));

    // Tied to the transform again, so that killing by game object has a component's tween to find.
    Tween again = Tween::LocalMoveZ(tr, 3, 1);
    Tween::Kill(go);  // a game object takes its components' tweens with it
    EXPECT_FALSE(call.IsActive());
    EXPECT_FALSE(again.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_TRUE(free.IsActive());

    // With true, ending by target completes the tween first: the other object lands on 5 and its
    // completion is noted.
    Tween::Kill(other, true);
    EXPECT_FLOAT_EQ(other->position().x, 5);
    EXPECT_EQ(events, (Events{"move killed", "elsewhere complete"}));
    // Outlasts the ended tweens' durations, so a callback that was still pending would show up in
    // the list.
    Run(2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, ATweenWhoseTargetDiesEndsSilently) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        auto* victim = GameObject::Create("Victim");
        Transform* vt = &victim->transform();
        int callbacks = 0;
        // One counter serves OnComplete, OnKill and the delayed calls alike. It must stay at 0, so
        // unlike Kill, the death of a target skips OnKill as well. The counter lives for one pass
        // of the loop, and the tweens refer to it, so they must be gone before the next pass.
        auto count = [&] { ++callbacks; };
        Tween::MoveX(vt, 10, 1).OnComplete(count).OnKill(count);
        Tween::DelayedCall(1, count).SetTarget(victim).OnKill(count);
        Tween::Float(0, 1, 1, [](float) {}).SetTarget(vt).OnComplete(count).OnKill(count);
        Tween::To(
            victim, [] { return 0.0f; }, [](float) {}, 1, 1)
            .OnComplete(count)
            .OnKill(count);
        Sequence s = Sequence::Create();
        s.Append(Tween::Scale(vt, 2.0f, 1)).AppendCallback(count).OnComplete(count).OnKill(count);
        // Lets the tweens begin before the object goes, so the test covers running tweens and not
        // just waiting ones.
        Run(0.25f);
        if (immediate)
            Engine::DestroyImmediate(victim);
        else
            Engine::Destroy(victim);
        Run(2);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, CompletionMayStartTheNextLegWhichAdvancesFromTheNextFrame) {
    // Back and forth forever, each leg started by the other's completion.
    int legs = 0;
    // The completion callback outlives the call that made it, so it copies x but refers to leg and
    // legs, which last for the whole test. The tween still running at the end is dropped by the
    // fixture without a callback.
    std::function<void(float)> leg = [&](float x) {
        Tween::MoveX(tr, x, 0.5f).SetEase(Ease::Linear).OnComplete([&, x] {
            ++legs;
            leg(x == 1 ? 0 : 1);
        });
    };
    leg(1);
    // The first leg ends on this frame and its callback creates the next one. That one gets no
    // time from the same frame, so x stays at 1 until the following tick brings it to 0.5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(tr->position().x, 1);
    EXPECT_EQ(legs, 1);
    Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(tr->position().x, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(tr->position().x, 0);
    // Two more legs of 0.5 s fit in, making four, and the last completion has already started the
    // fifth.
    Run(1);
    EXPECT_EQ(legs, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, CallbacksMayEndTweensMidFrame) {
    int updates = 0;
    // Declared before it is assigned, because the callback captures the handle by reference and
    // ends its own tween through it.
    Tween self;
    self = Tween::MoveX(tr, 10, 1)
               .OnUpdate([&] {
                   if (++updates == 2) self.Kill();
               })
               .OnComplete(Note("self complete"))
               .OnKill(Note("self kill"));
    // An earlier tween kills a later one before the frame reaches it.
    float later = 0;
    Tween victim;
    // Fires in the first frame, ahead of the tween created after it. That tween must then be
    // skipped within the same frame, so its setter never runs and later stays 0.
    Tween::DelayedCall(0.25f, [&] { victim.Kill(); });
    victim = Tween::Float(0, 1, 1, [&](float v) { later = v; }).OnKill(Note("victim kill"));
    Tween completer;
    completer = Tween::Float(0, 1, 10, [](float) {})
                    .OnUpdate([&] { completer.Complete(); })
                    .OnComplete(Note("completer complete"))
                    .OnKill(Note("completer kill"));
    Run(0.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(later, 0);
    // The first three notes come from the first frame. The last comes from the second, when the
    // update count reaches 2, and there is no completion for the tween that killed itself.
    EXPECT_EQ(events, (Events{"victim kill", "completer complete", "completer kill", "self kill"}));

    // Everything ended from inside a callback, the running tween included.
    float after = 0;
    // KillAll drops tweens without OnKill, even the one whose callback is running. The event count
    // therefore stays at 4, and the tween created next is not reached in that frame.
    Tween::DelayedCall(0.25f, [] { Tweens::KillAll(); }).OnKill(Note("never"));
    Tween::Float(0, 1, 1, [&](float v) { after = v; });
    Run(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    // The exception must not leave Tick. It is logged, the throwing tween still ends with its
    // OnKill, and the tween after it gets its full frame and reaches 1.
    Tween::DelayedCall(0.25f, [] { throw std::runtime_error("boom"); }).OnKill(Note("kill"));
    float v = 0;
    Tween::Float(0, 1, 0.25f, [&](float x) { v = x; });
    Engine::Tick(0.25f);
    EXPECT_TRUE(log->Contains("boom", LogType::Exception));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(events, (Events{"kill"}));
}

TEST_F(TweenTest, EngineResetAndKillAllDropTweensWithoutCallbacks) {
    Tween::DelayedCall(0.5f, Note("fired")).OnKill(Note("killed"));
    Engine::Tick(0.25f);
    Engine::Reset();
    // Runs past the 0.5 s at which the call was due. An empty list shows that the reset neither
    // fired the callback nor called OnKill.
    Run(1);
    EXPECT_TRUE(events.empty());

    Tween::DelayedCall(0.5f, Note("fired")).OnKill(Note("killed"));
    Tweens::KillAll();
    Run(1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace sq
