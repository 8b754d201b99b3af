/*
 * Drives tweens through simulated frames of a chosen length and checks when they start, what they
 * write and how they end. Most tests build a tween on a Value, advance it with Step or Steps, then
 * compare the value and the state of the handle. Linear ease is set in many of them so that the
 * expected value is just start plus elapsed fraction times distance. Callbacks capture locals of
 * the test by reference, so the frames that run them have to be stepped inside the test body.
 */
#include "engine/tween/Tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.hpp"

namespace Engine {
namespace {

class TweenTest : public Testing::TweenFixture {};

TEST_F(TweenTest, FloatTweenStartsNextFrameAndEndsOnItsDuration) {
    Value value;
    int completions = 0;
    auto tween = Tween::To(value.Get(), value.Set(), 10.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Building the tween writes nothing; the first write has to wait for a frame.
    EXPECT_EQ(value.writes, 0);
    // Five steps of 0.1 s are half of the 1 s duration, so 10 * 0.5 = 5.
    Steps(5, 0.1);
    EXPECT_NEAR(value.v, 5.0f, 1e-4f);
    Steps(4, 0.1);
    EXPECT_TRUE(tween.IsPlaying());
    Step(0.1);
    // Checked more tightly than the midpoint: ten steps of 0.1 do not add up to exactly 1 in
    // binary, yet the last one has to land on the end value.
    EXPECT_FLOAT_EQ(value.v, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    // Frames after the end show that the callback does not fire again.
    Steps(3, 0.1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenMadeDuringAFrameDoesNotMoveInThatFrame) {
    Value value;
    Tween tween;
    auto hook = FrameLoop::Instance().AddHook(FramePhase::Update, 0, [&] {
        // The frame check makes the tween once; without it the hook would start another one in the
        // second frame.
        if (Time::frameCount() == 1) {
            tween = Tween::To(value.Get(), value.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
        }
    });
    Step(0.25);
    EXPECT_EQ(value.writes, 0);
    // This is the first frame that moves the tween, so it reaches 0.25. Had the frame that made it
    // counted too, the value would be 0.5.
    Step(0.25);
    // The hook captures locals by reference, so it has to go before they leave scope.
    FrameLoop::Instance().RemoveHook(hook);
    EXPECT_NEAR(value.v, 0.25f, 1e-6f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Value value;
    auto tween = Tween::To(value.Get(), value.Set(), 10.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    Steps(3, 0.1);
    value.v = 4.0f;  // changed during the delay
    // These two steps finish the 0.5 s delay, and the start is read as 4. Five more steps cover
    // half of the way to 10: 4 + 6 * 0.5 = 7. A start read at creation would give 5.
    Steps(2, 0.1);
    Steps(5, 0.1);
    EXPECT_NEAR(value.v, 7.0f, 1e-4f);
}

TEST_F(TweenTest, ScaledTweensStopWithGameTimeWhileUnscaledOnesRunOn) {
    Value scaled;
    Value unscaled;
    auto a = Tween::To(scaled.Get(), scaled.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
    auto b = Tween::To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0).SetEase(Ease::Linear).SetUpdate(true);
    // Set before the first step, so the scaled tween gets no time at all and stays at exactly 0,
    // while the one with SetUpdate(true) covers 0.5 s.
    Time::SetTimeScale(0.0f);
    Steps(5, 0.1);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_NEAR(unscaled.v, 0.5f, 1e-4f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s, two-loop tween
};
// Takes the tween fixture and adds the parameter through WithParamInterface, since TestWithParam
// would bring in a second Test base.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType) {
    Value value;
    auto tween =
        Tween::To(value.Get(), value.Set(), 2.0f, 1.0).SetEase(Ease::Linear).SetLoops(2, GetParam().type);
    std::vector<float> seen;
    for (size_t i = 0; i < GetParam().expected.size(); ++i) {
        Step(0.5);
        seen.push_back(value.v);
    }
    // Exact comparison works here because 0.5 and all expected values have exact binary forms.
    EXPECT_EQ(seen, GetParam().expected);
    EXPECT_FALSE(tween.IsActive());
}

// At 1.0 s the restarting tween already shows 0, as that moment belongs to the second loop, but
// the last boundary at 2.0 s shows the end value 2. The yoyo tween turns at 2 and finishes back at
// 0.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"restart", LoopType::Restart, {1.0f, 0.0f, 1.0f, 2.0f}},
                                           LoopCase{"yoyo", LoopType::Yoyo, {1.0f, 2.0f, 1.0f, 0.0f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    Value stopped;
    Value completed;
    int completions = 0;
    auto a = Tween::To(stopped.Get(), stopped.Set(), 1.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    auto b = Tween::To(completed.Get(), completed.Set(), 1.0f, 1.0).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Both tweens stand at 0.3 when they are killed. The plain Kill leaves the value there and
    // skips OnComplete; Kill(true) writes the end value and runs it, which makes the single
    // completion.
    Steps(3, 0.1);
    a.Kill();
    b.Kill(true);
    // Steps after the kill would move the stopped value on if its tween were still running.
    Steps(3, 0.1);
    EXPECT_NEAR(stopped.v, 0.3f, 1e-4f);
    EXPECT_EQ(completed.v, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayedAgain) {
    Value value;
    auto tween = Tween::To(value.Get(), value.Set(), 1.0f, 1.0).SetEase(Ease::Linear);
    Steps(2, 0.1);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Half a second passes while paused and must not count: the two steps after Play lead from 0.2
    // to 0.4, not to 0.9.
    Steps(5, 0.1);
    EXPECT_NEAR(value.v, 0.2f, 1e-4f);
    tween.Play();
    Steps(2, 0.1);
    EXPECT_NEAR(value.v, 0.4f, 1e-4f);
}

// A target that goes away: through a cancelled link, an expired weak target, or a
// failing alive check. The setter must not run again and no callback fires.
struct GoneCase {
    const char* name;
    // Picks the branch of the switch below: 0 links a token, 1 sets a target, other values set an
    // alive check.
    int how;
};
class TweenTargetGoneTest : public TweenTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TweenTargetGoneTest, TweenStopsQuietly) {
    Value value;
    CancellationTokenSource destroyed;
    auto target = std::make_shared<int>(0);
    bool alive = true;
    bool callbackRan = false;
    auto tween = Tween::To(value.Get(), value.Set(), 1.0f, 1.0).OnComplete([&] { callbackRan = true; });
    switch (GetParam().how) {
        case 0:
            tween.SetLink(destroyed.Token());
            break;
        case 1:
            tween.SetTarget(target);
            break;
        default:
            tween.SetAliveCheck([&] { return alive; });
            break;
    }
    // Taken while the tween still runs, so that the pending wait can be seen to end as cancelled.
    auto done = tween.WaitForCompletion();
    Steps(2, 0.1);
    const int writes = value.writes;
    // All three ways are triggered in every case. The tween knows only the one its branch set, so
    // one test body serves the whole table.
    destroyed.Cancel();
    target.reset();
    alive = false;
    // With the first two steps this makes 1.2 s, past the 1 s duration, so a tween that was still
    // alive would have written more and run its callback.
    Steps(10, 0.1);
    EXPECT_EQ(value.writes, writes);
    EXPECT_FALSE(callbackRan);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(done.IsCanceled());
}

INSTANTIATE_TEST_SUITE_P(Ways, TweenTargetGoneTest,
                         ::testing::Values(GoneCase{"link_cancelled", 0}, GoneCase{"target_expired", 1},
                                           GoneCase{"alive_check_failed", 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, WaitForCompletionEndsWhenTheTweenCompletes) {
    Value value;
    bool after = false;
    auto tween = Tween::To(value.Get(), value.Set(), 1.0f, 0.3);
    // The lambda is kept in a named variable because the coroutine reads its captures through the
    // closure after suspending; a temporary closure would be gone by then.
    auto body = [&]() -> Task<> {
        co_await tween.WaitForCompletion();
        // Becomes true only if the end value is already written when the waiting code resumes.
        after = value.v == 1.0f;
    };
    auto flow = body();
    Steps(3, 0.1);
    // Three steps reach the 0.3 s end; one more frame leaves room for the waiting coroutine to
    // run.
    Step(0.1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryChannel) {
    Vector3 position{0, 0, 0};
    Color colour{1, 1, 1, 0};
    auto move =
        Tween::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(10, -10, 2), 1.0)
            .SetEase(Ease::Linear);
    auto fade = Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0, 0, 1), 1.0)
                    .SetEase(Ease::Linear);
    // At half time each channel is midway: y goes from 0 to -10 and gives -5, green falls from 1
    // to 0.5 and alpha rises from 0 to 0.5.
    Steps(5, 0.1);
    EXPECT_NEAR(position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(position.y, -5.0f, 1e-4f);
    EXPECT_NEAR(position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
}

TEST_F(TweenTest, CurveEaseShapesTheProgress) {
    Value value;
    auto tween = Tween::To(value.Get(), value.Set(), 10.0f, 1.0)
                     .SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    Steps(5, 0.05);  // t = 0.25
    // The curve is flat at both ends, which is 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, times 10.
    EXPECT_NEAR(value.v, 1.5625f, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
    Vector3 scale{1, 1, 1};
    std::vector<Vector3> path;
    auto shake = Tween::Shake([&] { return scale; },
                              [&](Vector3 v) {
                                  scale = v;
                                  path.push_back(v);
                              },
                              1.0, 0.2f, 10, 0.0f, true);
    // A hundred steps of 0.01 s run the full second, so the last write should be the return to the
    // start.
    Steps(100, 0.01);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(scale, Vector3(1, 1, 1));
    float earlyMax = 0.0f;
    float lateMax = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        const float d = (path[i] - Vector3(1, 1, 1)).Magnitude();
        // The small factor allows for rounding when the shake is at full strength.
        EXPECT_LE(d, 0.2f * 1.0001f);
        // Peaks are compared between the first and last quarter, because single samples swing
        // between zero and the peak and say little about fading.
        if (i < path.size() / 4) {
            earlyMax = std::max(earlyMax, d);
        } else if (i > path.size() * 3 / 4) {
            lateMax = std::max(lateMax, d);
        }
    }
    // Rules out a shake that hardly moves, which would pass the upper limit above.
    EXPECT_GT(earlyMax, 0.1f);
    EXPECT_LT(lateMax, earlyMax * 0.5f) << "a fading shake shrinks";
}

TEST_F(TweenTest, ShakeWithoutRandomnessGoesBackAndForthOnOneLine) {
    Vector3 p{0, 0, 0};
    std::vector<Vector3> path;
    auto shake = Tween::Shake([&] { return p; },
                              [&](Vector3 v) {
                                  p = v;
                                  path.push_back(v);
                              },
                              0.4, Vector3(1, 1, 0), 10, 0.0f, false);
    Steps(40, 0.01);
    // The extremes of a 4-shake path sit at 0.1, 0.2, 0.3, 0.4 of its 5 segments.
    ASSERT_GE(path.size(), 40u);
    // One write per 0.01 s frame puts index 7 at 0.08 s and index 15 at 0.16 s, the first two
    // shake points. With strength 1 on both axes the expected distance is 1, not the 1.41 of the
    // strength vector itself.
    const Vector3 first = path[7];  // t = 0.08 s: at the first shake point (0.08 = 1/5 of 0.4)
    const Vector3 second = path[15];
    EXPECT_NEAR(first.Magnitude(), 1.0f, 1e-3f);
    EXPECT_NEAR((first + second).Magnitude(), 0.0f, 1e-3f) << "each shake turns half a circle";
}

TEST_F(TweenTest, TypeTextGrowsByVisibleCharacters) {
    std::string shown;
    std::vector<std::string> steps;
    auto typing = Tween::TypeText(
        [&](const std::string& s) {
            shown = s;
            steps.push_back(s);
        },
        "ab<color=#FF0000>cd</color>", 0.4);
    // Four visible characters over 0.4 s make one every 0.1 s; the tags take no time.
    Steps(2, 0.1);
    EXPECT_EQ(shown, "ab");
    Step(0.1);
    EXPECT_EQ(shown, "ab<color=#FF0000>c</color>");
    Step(0.1);
    EXPECT_EQ(shown, "ab<color=#FF0000>cd</color>");
    // Four calls for four characters also means that no empty text is set first.
    EXPECT_EQ(steps.size(), 4u) << "the text is only set when a character appears";
}

TEST_F(TweenTest, KillByIdStopsEveryTweenOfThatTarget) {
    Value a;
    Value b;
    int target = 0;
    // The address serves as the id, so the type and value of target do not matter.
    auto first = Tween::To(a.Get(), a.Set(), 1.0f, 1.0).SetId(&target);
    auto second = Tween::To(b.Get(), b.Set(), 1.0f, 1.0);
    EXPECT_TRUE(Tween::IsTweening(&target));
    // Kill returns how many tweens it stopped. The second tween has no id and runs on.
    EXPECT_EQ(Tween::Kill(&target), 1);
    EXPECT_FALSE(Tween::IsTweening(&target));
    EXPECT_TRUE(second.IsActive());
}

}  // namespace
}  // namespace Engine
