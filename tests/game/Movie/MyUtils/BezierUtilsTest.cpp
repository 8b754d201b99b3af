/*
 * Checks the point list of a quadratic Bezier curve against values worked out by hand.
 */
#include "game/Movie/MyUtils/BezierUtils.hpp"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Movie::MyUtils::BezierUtils;

TEST(BezierUtilsTest, ThePointsRunFromOneSegmentInToTheEndLeavingOutTheStart) {
    const Vector3 start{0, 0, 2};
    const Vector3 control{10, 10, 0};
    const Vector3 end{20, 0, -4};
    const std::vector<Vector3> points = BezierUtils::GetBeizerList(start, control, end, 4);
    // Four segments put t at 0.25, 0.5, 0.75 and 1. At 0.25 the weights are 0.5625, 0.375 and
    // 0.0625, so x = 3.75 + 1.25 = 5 and z = 1.125 - 0.25 = 0.875.
    const std::vector<Vector3> expected{{5, 3.75f, 0.875f}, {10, 5, -0.5f}, {15, 3.75f, -2.125f}, end};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5) << i;
        EXPECT_NEAR(points[i].z, expected[i].z, 1e-5) << i;
    }
    EXPECT_EQ(points.back(), end);  // exactly, not nearly
}

TEST(BezierUtilsTest, NoSegmentsGiveNoPoints) {
    EXPECT_TRUE(BezierUtils::GetBeizerList({}, {1, 1, 0}, {2, 0, 0}, 0).empty());
    EXPECT_TRUE(BezierUtils::GetBeizerList({}, {1, 1, 0}, {2, 0, 0}, -3).empty());
}

}  // namespace
