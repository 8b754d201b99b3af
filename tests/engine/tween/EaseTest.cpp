/*
 * Compares easing functions and keyed animation curves with values worked out by hand. It needs no
 * frame loop, since both are evaluated directly for a given time. Single points are checked
 * through a table, then a loop checks the end points of the whole range of eases, and the curve
 * tests cover interpolation, clamping and steps.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.hpp"

namespace Engine {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesItsFormula) {
    const EasePoint p = GetParam();
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f);
}

// Out forms mirror In forms: OutQuad at 0.5 is 1 - 0.5² = 0.75. InOut forms squeeze the In curve
// into the first half: 2 · 0.25² = 0.125. The Back rows may leave the range 0 to 1. The last two
// rows pass times outside 0 to 1, which are clamped to the nearer end.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::OutBack, 0.0f, 0.0f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::OutBack, 1.0f, 1.0f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                      EasePoint{Ease::OutBounce, 0.0f, 0.0f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::OutBounce, 1.0f, 1.0f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutElastic, 0.5f, 1.015625f}, EasePoint{Ease::Linear, 1.5f, 1.0f},
                      EasePoint{Ease::OutQuad, -1.0f, 0.0f}));

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on consecutive values from Linear to InOutElastic. An
    // ease added after InOutElastic would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << "ease " << e;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << "ease " << e;
        EXPECT_TRUE(std::isfinite(EvaluateEase(ease, 0.37f))) << "ease " << e;
    }
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheirTangents) {
    const auto line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    const auto smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Flat tangents at both ends give 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // A pulse that rises with slope 4 and falls back: 0 → 1 → 0.
    const AnimationCurve pulse{{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(pulse.Evaluate(0.5f), 1.0f, 1e-6f);
    // The fourth number of a key is its outgoing slope. Halfway through the first segment h10 is
    // 0.125, and 0.125 · 0.5 · 4 gives the 0.25.
    EXPECT_NEAR(pulse.Evaluate(0.25f), 0.75f, 1e-6f);  // h01 · 1 + h10 · span · slope = 0.5 + 0.25
}

TEST(AnimationCurveTest, HoldsItsEndValuesOutsideItsKeysAndStepsOnInfiniteTangents) {
    AnimationCurve curve;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    // The infinite outgoing tangent holds the value 3 until the next key at time 2, so 1.5 gives 3
    // and not something on the way to 5.
    curve.AddKey({1.0f, 3.0f, 0.0f, INFINITY});
    curve.AddKey({0.0f, 1.0f, 0.0f, 0.0f});  // keys are sorted by time
    curve.AddKey({2.0f, 5.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 3.0f);
}

}  // namespace
}  // namespace Engine
