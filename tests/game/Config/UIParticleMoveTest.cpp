/*
 * Flies pooled currency icons from a start rect to a target rect and checks the pool, the timing,
 * the path and the callbacks. The fixture adds UIParticleMove to an inactive popup, so a test can
 * still change its fields before OpenAndLoad() activates the popup and waits for the pool.
 * BoombToCollectCurrency() then starts a burst, and the tests step short frames while they record
 * what happens. Landed icons leave both the pool and the fly layer, so emptiness there is the sign
 * that a burst is over.
 */
#include "game/Config/UIParticleMove.hpp"

#include <algorithm>

#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Destroy.hpp"
#include "game/Movie/MyUtils/BezierUtils.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

// 5 ms a frame, so the 0.06 s between two points of the curve is 12 whole frames and the points
// fall on frame ends.
constexpr double kDt = 0.005;

class UIParticleMoveTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Flights are logic: no pixels needed (the headless game draws none either).
        Display::SetRenderer(std::make_unique<NullRenderer>(kWidth, kHeight));
        // Fixes the random choices, so flights repeat from run to run.
        UIParticleMove::SetRandomSeed(7);
        Canvas* canvas = MakeCanvas();
        Step();  // the canvas takes its place on the screen
        start = MakeRect("CollectButton", canvas->transform(), {0, -300}, {200, 80});
        target = MakeRect("CoinBalance", canvas->transform(), {-250, 560}, {120, 50});
        icons = MakeRect("FlyLayer", canvas->transform(), {0, 0}, {720, 1280});
        // Stays inactive while the fields below are filled in; activating it is what starts the
        // loading of the icons.
        SceneObject* popup = MakeInactive("UIRewardPopup", canvas->transform(), {720, 1280});
        move = popup->AddComponent<UIParticleMove>();
        move->ResPath = "Redeem/Prefab/UIParticleItemCoin";
        move->StartRect = start;
        move->TargetRect = target;
        move->ParentOfCurrency = icons;
        move->MinIcon = 5;
        move->MaxIcon = 10;
        // With SegmentNum at 15 this gives 0.9 / 15 = 0.06 s a segment, the spacing the curve test
        // measures.
        move->TimeToCollect = 0.9f;
        move->SegmentNum = 15;
    }
    // Brings the popup to life and steps until the icon pool is built.
    void OpenAndLoad() {
        move->sceneObject()->SetActive(true);
        // The pool fills over several frames; the limit of 30 turns a load that never ends into a
        // failure, not a hang.
        for (int i = 0; i < 30 && move->PooledIcons().size() < UIParticleMove::kPoolSize; ++i) {
            Step();
        }
        ASSERT_EQ(move->PooledIcons().size(), static_cast<size_t>(UIParticleMove::kPoolSize));
    }
    static void StepDt(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Instance().Step(kDt);
        }
    }

    RectTransform* start = nullptr;
    RectTransform* target = nullptr;
    RectTransform* icons = nullptr;
    UIParticleMove* move = nullptr;
};

TEST_F(UIParticleMoveTest, TheFirstFrameParksFortyFiveIconsAtTheStart) {
    OpenAndLoad();
    EXPECT_EQ(move->StartPos(), start->position());
    EXPECT_EQ(icons->childCount(), static_cast<size_t>(UIParticleMove::kPoolSize));
    for (Transform* icon : move->PooledIcons()) {
        EXPECT_EQ(icon->parent(), icons);
        EXPECT_FALSE(icon->sceneObject()->activeSelf());
        EXPECT_EQ(icon->position(), start->position());
        EXPECT_EQ(icon->localScale(), Vector3::One());
        EXPECT_EQ(icon->sceneObject()->name(), "UIParticleItemCoin");
    }
    move->LoadRes();  // the pool is built once
    Step(5);
    // A second pool would show up here as 90 children.
    EXPECT_EQ(icons->childCount(), static_cast<size_t>(UIParticleMove::kPoolSize));
}

// One row of the burst table. With MinIcon 5 and MaxIcon 10, an award of 15 is cut to 10 icons, 3
// is raised to 5 and 7 stays. Each counted icon adds 0.01 s to the wait, so these rows wait 0.10,
// 0.05 and 0.07 s longer.
struct BurstCase {
    int awardCount;
    int coinCount;     // clamped to [MinIcon, MaxIcon]
    double extraWait;  // CoinFlyInteral x coinCount
};

class UIParticleMoveBurstTest : public UIParticleMoveTest, public ::testing::WithParamInterface<BurstCase> {};

// The award changes the counted icons and the wait, but not how many icons fly: the whole pool
// sets off in all three rows.
TEST_P(UIParticleMoveBurstTest, TheCallbackWaitsTheFlightTimePlusTheClampedIconCountWhileAllIconsFly) {
    const BurstCase c = GetParam();
    OpenAndLoad();
    int calls = 0;
    double calledAt = -1;
    size_t activeAtLaunchEnd = 0;
    move->callBack = [&] { ++calls; };
    move->BoombToCollectCurrency(c.awardCount);
    EXPECT_EQ(move->Count, c.awardCount);
    EXPECT_EQ(move->CoinCount(), c.coinCount);
    // Ends at the first callback, or after 2 s of game time without one.
    for (int frame = 1; frame <= 400 && calledAt < 0; ++frame) {
        StepDt();
        // The earliest callback is due at 0.95 s, so the loop is sure to be running still at this
        // frame when timing is right.
        if (frame == 150) {  // 0.75 s: every icon has set off, none has landed
            const auto pool = move->PooledIcons();
            activeAtLaunchEnd = static_cast<size_t>(std::count_if(
                pool.begin(), pool.end(), [](Transform* t) { return t->sceneObject()->activeSelf(); }));
        }
        if (calls > 0) {
            calledAt = frame * kDt;
        }
    }
    EXPECT_EQ(activeAtLaunchEnd, static_cast<size_t>(UIParticleMove::kPoolSize));
    // An award of 15 is due at 0.9 + 0.10 = 1.00 s, which is frame 200. The callback is only
    // noticed at the end of a frame, hence the tolerance of one frame.
    EXPECT_NEAR(calledAt, 0.9 + c.extraWait, kDt + 1e-6);
    // Another second gives the remaining icons time to land and would expose a second callback.
    RunFor(1.0, kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(move->PooledIcons().empty());  // every icon landed and is gone
    EXPECT_EQ(icons->childCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(AwardCounts, UIParticleMoveBurstTest,
                         ::testing::Values(BurstCase{15, 10, 0.10}, BurstCase{3, 5, 0.05},
                                           BurstCase{7, 7, 0.07}),
                         [](const ::testing::TestParamInfo<BurstCase>& param) {
                             // Becomes the end of the test's name, as in Award15. These names must
                             // be unique, so two rows may not share an award count.
                             return "Award" + std::to_string(param.param.awardCount);
                         });

TEST_F(UIParticleMoveTest, AnIconPassesFifteenPointsOfItsCurveSixHundredthsApartAndEndsOnTheTarget) {
    OpenAndLoad();
    Transform* first = move->PooledIcons().front();  // step 0: its curve bends through the left edge
    // Tells when the icon has been destroyed, which the raw pointer cannot; the hook and the loop
    // below both test it before going on.
    const Ref<Transform> icon(first);
    const Camera* camera = Camera::main();
    // The middle of the screen's left edge in world space, used as the control point of the
    // expected curve.
    const Vector3 control = camera->ScreenToWorldPoint({0, static_cast<float>(camera->pixelHeight() / 2), 0});
    const std::vector<Vector3> path =
        Movie::MyUtils::BezierUtils::GetBeizerList(start->position(), control, target->position(), 15);
    ASSERT_EQ(path.size(), 15u);

    // Where the icon is after each frame's updates and tweens (a landed icon is still
    // there until the end of its frame).
    std::vector<std::pair<double, Vector3>> track;
    const FrameLoop::HookId recorder = FrameLoop::Instance().AddHook(FramePhase::LateUpdate, 0, [&] {
        if (icon) {
            track.emplace_back(Time::time(), icon->position());
        }
    });
    move->BoombToCollectCurrency(15);
    for (int frame = 1; frame <= 400 && icon; ++frame) {
        StepDt();
    }
    // The hook refers to local variables, so it has to be removed before the assertion below can
    // leave the function.
    FrameLoop::Instance().RemoveHook(recorder);
    ASSERT_FALSE(icon) << "the icon did not land";
    // The frames that end exactly on a point of the path, in order.
    std::vector<double> reached;
    size_t next = 0;
    for (const auto& [time, position] : track) {
        // Only the next unreached point is compared, so points count in order and a frame can
        // match one at most. Frames between two points match nothing and are passed over.
        if (next < path.size() && (position - path[next]).Magnitude() < 1e-3f) {
            reached.push_back(time);
            ++next;
        }
    }
    ASSERT_EQ(reached.size(), path.size()) << "reached " << reached.size() << " of the curve's points";
    // 15 points leave 14 gaps to measure.
    for (size_t i = 1; i < reached.size(); ++i) {
        EXPECT_NEAR(reached[i] - reached[i - 1], 0.06, kDt + 1e-6) << "segment " << i;
    }
    EXPECT_EQ(track.back().second, target->position());
}

TEST_F(UIParticleMoveTest, WithAnEmptyResPathThereAreNoIconsAndABurstDoesNothing) {
    // Cleared before the popup is activated, since activation starts the loading.
    move->ResPath.clear();
    move->sceneObject()->SetActive(true);
    Step(10);
    EXPECT_TRUE(move->PooledIcons().empty());
    EXPECT_EQ(icons->childCount(), 0u);
    bool called = false;
    move->callBack = [&] { called = true; };
    move->BoombToCollectCurrency(15);
    // Twice the 1.00 s after which a burst of 15 would have called back.
    RunFor(2.0);
    EXPECT_FALSE(called);
    // A burst that started would have set this to 15.
    EXPECT_EQ(move->Count, 10);  // untouched
}

TEST_F(UIParticleMoveTest, OnlyTheFirstLandingCallsTheHandlerAndEveryLandingPulsesTheTarget) {
    move->IsShake = true;
    move->ShakeScale = 1.3f;
    move->ShakeTime = 0.2f;
    OpenAndLoad();
    int calls = 0;
    size_t poolAtFirstLanding = 0;
    move->FirstFlyTargetHandler = [&] {
        ++calls;
        // Taken inside the handler, because the pool shrinks as icons land; a full pool here means
        // this was the first landing.
        poolAtFirstLanding = move->PooledIcons().size();
    };
    move->BoombToCollectCurrency(15);
    float largest = 1;
    for (int frame = 0; frame < 500; ++frame) {
        StepDt();
        // The pulse lasts only 0.2 s, so its peak has to be sampled frame by frame. The check
        // below asks for 1.25 and not the full 1.3, as a frame need not fall on the exact peak.
        largest = std::max(largest, target->localScale().x);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(poolAtFirstLanding,
              static_cast<size_t>(UIParticleMove::kPoolSize));  // nothing had landed before
    EXPECT_TRUE(move->PooledIcons().empty());
    EXPECT_GT(largest, 1.25f);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.0f);  // the pulse goes back
}

TEST_F(UIParticleMoveTest, IconsInTheAirLandOnTheirOwnAfterThePopupCloses) {
    OpenAndLoad();
    int handlerCalls = 0;
    int callbackCalls = 0;
    move->FirstFlyTargetHandler = [&] { ++handlerCalls; };
    move->callBack = [&] { ++callbackCalls; };
    move->BoombToCollectCurrency(15);
    // At 0.5 s the icons are still on their way; the burst test finds none landed at 0.75 s.
    RunFor(0.5, kDt);
    // The icons hang under the fly layer and not under the popup, so destroying the popup does not
    // take them with it.
    Destroy(move->sceneObject());
    RunFor(2.0, kDt);
    EXPECT_EQ(icons->childCount(), 0u);  // landed and gone
    EXPECT_EQ(handlerCalls, 0);          // the popup that asked is gone
    EXPECT_EQ(callbackCalls, 0);
}

}  // namespace
}  // namespace WidgetTests
