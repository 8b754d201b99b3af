/*
 * Plays sequences of tweens, pauses and callbacks on the manual clock and checks values and calls
 * at chosen times. Entries are first placed on a timeline, then Step moves the whole sequence on,
 * including across loop ends. The later tests end a sequence early, by Kill, from its own callback
 * or through a linked token, and check that nothing runs on afterwards.
 */
#include "engine/tween/Sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.hpp"

namespace Engine {
namespace {

class SequenceTest : public Testing::TweenFixture {
protected:
    // A linear ease makes the value proportional to elapsed time, so the expected numbers can be
    // worked out by hand.
    Tween Linear(Value& value, float end, double seconds) {
        return Tween::To(value.Get(), value.Set(), end, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceEntriesOnTheTimeline) {
    Value a;
    Value b;
    Value c;
    std::vector<std::string> calls;
    auto seq = Sequence::Create();
    // Join starts b together with a at 0, so the interval begins after the longer of the two, at
    // 0.4, and the callback lands at 0.6. Insert uses an absolute time: c runs from 0.1 to 0.2 and
    // does not lengthen the sequence.
    seq.Append(Linear(a, 1.0f, 0.2))
        .Join(Linear(b, 1.0f, 0.4))
        .AppendInterval(0.2)
        .AppendCallback([&] { calls.push_back("at 0.6"); })
        .Insert(0.1, Linear(c, 1.0f, 0.1));
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.6);
    Step(0.1);
    EXPECT_NEAR(a.v, 0.5f, 1e-4f);
    EXPECT_NEAR(b.v, 0.25f, 1e-4f);
    EXPECT_NEAR(c.v, 0.0f, 1e-6f);
    Step(0.1);
    EXPECT_NEAR(c.v, 1.0f, 1e-4f);
    // Five steps reach 0.5 s, just short of the callback, and the sixth runs it and ends the
    // sequence.
    Steps(3, 0.1);
    EXPECT_TRUE(calls.empty());
    Step(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"at 0.6"});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TweensOnOneValueChainFromWhereTheLastEnded) {
    Value scale;
    scale.v = 1.0f;
    // The second tween takes its start value when its turn comes. Read at build time it would be
    // 1.0, and the tween would go from 1.0 to 1.0 instead of passing 1.05 halfway.
    auto seq = Sequence::Create().Append(Linear(scale, 1.1f, 0.1)).Append(Linear(scale, 1.0f, 0.15));
    Step(0.1);
    EXPECT_NEAR(scale.v, 1.1f, 1e-4f);
    Step(0.075);
    EXPECT_NEAR(scale.v, 1.05f, 1e-4f);
    Step(0.075);
    EXPECT_NEAR(scale.v, 1.0f, 1e-4f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndRunCallbacksEachLoop) {
    Value value;
    int starts = 0;
    int ends = 0;
    int completions = 0;
    auto seq = Sequence::Create()
                   .AppendCallback([&] { ++starts; })
                   .Append(Linear(value, 1.0f, 0.5))
                   .AppendCallback([&] { ++ends; })
                   .SetLoops(3)
                   .OnComplete([&] { ++completions; });
    Step(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value.v, 0.5f, 1e-4f);
    // The clock goes from 0.25 to 0.75 in one step, so this single update has to finish loop 1,
    // run its end callback, run the start callback again and play 0.25 s of loop 2.
    Step(0.5);  // across the end of loop 1 into loop 2
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 2);
    EXPECT_NEAR(value.v, 0.5f, 1e-4f);
    // Reaches 1.75 s, past the 1.5 s that three loops take. The value stays at its end and
    // completion is reported once, not once per loop.
    Steps(4, 0.25);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value.v, 1.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Value value;
    std::vector<float> seen;
    int middleCalls = 0;
    auto seq = Sequence::Create()
                   .Append(Linear(value, 1.0f, 0.5))
                   .AppendCallback([&] { ++middleCalls; })
                   .Append(Linear(value, 3.0f, 0.5))
                   .SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 8; ++i) {
        Step(0.25);
        seen.push_back(value.v);
    }
    // The timeline lasts 1 s, so four steps play it forwards and four backwards. On the way back
    // the second tween returns from 3 to 1 before the first returns from 1 to 0. Quarter steps are
    // exact in binary, which allows comparing the floats for equality.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(middleCalls, 2) << "passed once each way";
}

TEST_F(SequenceTest, ForeverLoopingSequenceKilledMidwayStopsWithoutCompleting) {
    Value value;
    int loopsStarted = 0;
    bool completed = false;
    auto seq = Sequence::Create()
                   .AppendCallback([&] { ++loopsStarted; })
                   .Append(Linear(value, 1.0f, 0.4))
                   .AppendInterval(0.6)
                   .SetLoops(-1)
                   .OnComplete([&] { completed = true; });
    auto done = seq.WaitForCompletion();
    // One loop is 0.4 s of tween and 0.6 s of pause. At 2.5 s the third loop has started and its
    // tween is done, so the value rests at 1.
    Steps(25, 0.1);  // 2.5 loops
    EXPECT_EQ(loopsStarted, 3);
    EXPECT_NEAR(value.v, 1.0f, 1e-4f);
    Steps(2, 0.1);
    const float at = value.v;
    // Killed 0.7 s into the loop, during the pause. Ten more steps would have started another loop
    // and changed the value.
    seq.Kill();
    Steps(10, 0.1);
    EXPECT_EQ(value.v, at);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(seq.IsActive());
    // Code awaiting a killed sequence sees a cancellation, so it cannot mistake the kill for a
    // normal end.
    EXPECT_TRUE(done.IsCanceled());
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOfTheTimeline) {
    Value value;
    std::vector<std::string> calls;
    auto seq = Sequence::Create()
                   .Append(Linear(value, 1.0f, 1.0))
                   .AppendCallback([&] { calls.push_back("end"); })
                   .OnComplete([&] { calls.push_back("complete"); });
    Step(0.1);
    // Passing true plays what is left at once: the tween jumps to its end value, the remaining
    // callback runs, and OnComplete comes last.
    seq.Kill(true);
    EXPECT_EQ(value.v, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    Value value;
    Sequence seq = Sequence::Create();
    // The callback captures seq by reference, so seq is declared in its own statement first. The
    // kill comes at 0.2 s while the sequence is being updated, and the third entry must not start,
    // which leaves the value at 1 instead of 5.
    seq.Append(Linear(value, 1.0f, 0.2)).AppendCallback([&] { seq.Kill(); }).Append(Linear(value, 5.0f, 0.2));
    Steps(6, 0.1);
    EXPECT_NEAR(value.v, 1.0f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LinkedSequenceStopsQuietlyWithItsOwner) {
    Value value;
    CancellationTokenSource owner;
    int calls = 0;
    auto seq = Sequence::Create()
                   .Append(Linear(value, 1.0f, 0.5))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(-1)
                   .SetLink(owner.Token());
    Steps(2, 0.1);
    owner.Cancel();
    // Counted right after the cancel, so a single further write would be noticed. The ten steps
    // that follow would also have carried an unlinked sequence past its callback at 0.5 s.
    const int writes = value.writes;
    Steps(10, 0.1);
    EXPECT_EQ(value.writes, writes);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(SequenceTest, TweenThatAlreadyRunsCannotJoinASequence) {
    Value value;
    auto running = Linear(value, 1.0f, 1.0);
    Step(0.1);
    // A tween that has begun to play is refused: the sequence stays empty with duration 0, and the
    // tween goes on by itself.
    auto seq = Sequence::Create().Append(running);
    EXPECT_DOUBLE_EQ(seq.Duration(), 0.0);
    EXPECT_TRUE(running.IsPlaying()) << "it keeps running on its own";
}

// The red-packet icon of the quiz screen: shake 0.7 s, wait 1.5 s, forever.
TEST_F(SequenceTest, LoopingShakeReturnsToRestBeforeEachPause) {
    Vector3 scale{1, 1, 1};
    auto shake =
        Tween::Shake([&] { return scale; }, [&](Vector3 v) { scale = v; }, 0.7, 0.2f, 10, 5.0f, false);
    auto seq = Sequence::Create().Append(shake).AppendInterval(1.5).SetLoops(-1);
    bool moved = false;
    for (int loop = 0; loop < 3; ++loop) {
        for (int i = 0; i < 7; ++i) {
            Step(0.1);
            // Guards against a shake that does nothing, which would pass the rest checks below
            // without proving them.
            moved = moved || !(scale == Vector3(1, 1, 1));
        }
        // Seven steps of 0.1 s cover the shake, which has to end on exactly the rest scale. After
        // the pause only closeness is asked, because the next shake may already have begun.
        EXPECT_EQ(scale, Vector3(1, 1, 1)) << "loop " << loop;
        Steps(15, 0.1);  // ends a hair into the next loop's shake
        EXPECT_NEAR((scale - Vector3(1, 1, 1)).Magnitude(), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(seq.IsPlaying());
}

}  // namespace
}  // namespace Engine
