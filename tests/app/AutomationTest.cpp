/*
 * Feeds scripted drags to the automation at chosen run times and reads back what the input system
 * shows in each frame. Drags are given in a 720x1280 reference frame with y running down, while
 * the input reports screen pixels with y running up, so the tests check both the timing and this
 * conversion. Input and screen size are global state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/Automation.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Input.hpp"

namespace MovieQuiz {
namespace {

struct Seen {
    bool held;
    float x, y;  // screen pixels from the bottom-left
};

// Runs the automation's frames at these run times and what the input shows in each.
std::vector<Seen> Frames(Automation& automation, const std::vector<double>& times) {
    std::vector<Seen> seen;
    for (double t : times) {
        // The automation has to act before BeginFrame, which makes its events visible to the reads
        // below; the other way round they would show a frame late.
        automation.BeforeFrame(t);
        Engine::Input::BeginFrame();
        const Engine::Vector3 p = Engine::Input::mousePosition();
        seen.push_back({Engine::Input::GetMouseButton(0), p.x, p.y});
    }
    return seen;
}

class AutomationTest : public ::testing::Test {
public:
    void SetUp() override { Engine::Input::Reset(); }
    void TearDown() override {
        Engine::Input::Reset();
        Engine::Screen::SetSize(720, 1280);
    }
};

TEST_F(AutomationTest, ADragPressesMovesAlongTheLineAndReleasesAtItsEnd) {
    Engine::Screen::SetSize(720, 1280);
    // The drag lasts 0.3 s: at 1.15 half of it has passed, so x is 100 + 300 / 2 = 250, and at 1.3
    // the button is up at x 400.
    Automation automation({}, {}, {TimedDrag{1.0, 100, 200, 400, 200}});
    const std::vector<Seen> seen = Frames(automation, {0.5, 1.0, 1.15, 1.3, 1.35, 1.4});
    ASSERT_EQ(Engine::Input::Pending(), 0u);
    EXPECT_FALSE(seen[0].held) << "nothing before its time";
    EXPECT_TRUE(seen[1].held);
    EXPECT_FLOAT_EQ(seen[1].x, 100);
    EXPECT_FLOAT_EQ(seen[1].y, 1280 - 200) << "reference y runs down from the top";
    EXPECT_TRUE(seen[2].held);
    EXPECT_FLOAT_EQ(seen[2].x, 250) << "half way at half the time";
    EXPECT_FALSE(seen[3].held) << "released at the end point when the time is up";
    EXPECT_FLOAT_EQ(seen[3].x, 400);
    EXPECT_FALSE(seen[4].held);
    EXPECT_FLOAT_EQ(seen[5].x, 400);
}

TEST_F(AutomationTest, DragPointsAreScaledFromTheReferenceFrameToTheScreen) {
    Engine::Screen::SetSize(360, 640);
    Automation automation({}, {}, {TimedDrag{0, 720, 0, 0, 1280}});
    const std::vector<Seen> seen = Frames(automation, {0, 1});
    EXPECT_FLOAT_EQ(seen[0].x, 360);
    EXPECT_FLOAT_EQ(seen[0].y, 640);
    EXPECT_FLOAT_EQ(seen[1].x, 0);
    EXPECT_FLOAT_EQ(seen[1].y, 0);
}

TEST_F(AutomationTest, OnOtherShapesTheReferenceFrameIsCentredAsTheCanvasesExpandIt) {
    // The scale is the smaller of width / 720 and height / 1280. For 1080x2340 it is 1.5, the
    // frame is 1920 high and (2340 - 1920) / 2 = 210 pixels stay free above and below. For
    // 1536x2048 it is 1.6, the frame is 1152 wide and 192 pixels stay free on each side.
    const struct {
        int width, height;
        Seen topLeft, bottomRight;  // where (0, 0) and (720, 1280) land
    } cases[] = {
        {1080, 2340, {true, 0, 2130}, {false, 1080, 210}},  // a tall phone: bands above and below
        {1536, 2048, {true, 192, 2048}, {false, 1344, 0}},  // a tablet: bands left and right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Engine::Input::Reset();
        Engine::Screen::SetSize(c.width, c.height);
        Automation automation({}, {}, {TimedDrag{0, 0, 0, 720, 1280}});
        const std::vector<Seen> seen = Frames(automation, {0, 1});
        EXPECT_FLOAT_EQ(seen[0].x, c.topLeft.x);
        EXPECT_FLOAT_EQ(seen[0].y, c.topLeft.y);
        EXPECT_FLOAT_EQ(seen[1].x, c.bottomRight.x);
        EXPECT_FLOAT_EQ(seen[1].y, c.bottomRight.y);
    }
}

}  // namespace
}  // namespace MovieQuiz
