#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/Pellam/FloatAdController.hpp"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"

namespace {

using AdsPolicyTesting::AdsPolicyTest;
using AdsPolicyTesting::Json;
using OrlinFramework::UI::E_UILayer;
using OrlinFramework::UI::UIManager;

// The floating ad's controller on a 1080 x 2340 phone, centred at (-250, 300) with a
// 200 x 140 rectangle in reference units.
class FloatAdControllerTest : public AdsPolicyTest {
protected:
    FloatAdControllerTest() { Engine::Screen::SetSize(1080, 2340); }
    ~FloatAdControllerTest() override { Engine::Screen::SetSize(720, 1280); }

    Pellam::FloatAdController* Place() {
        Engine::Canvas* canvas = TestSupport::Require(UIManager::Instance()).GetCanvas(E_UILayer::Default);
        Engine::SceneObject* object =
            Engine::SceneObject::Create("FloatAd", canvas->transform(), Engine::TransformKind::Rect);
        object->rectTransform()->SetAnchoredPosition({-250, 300});
        object->rectTransform()->SetSizeDelta({200, 140});
        return object->AddComponent<Pellam::FloatAdController>();
    }
    // The floating-ad calls since the last look.
    std::vector<Json> FloatCalls() {
        std::vector<Json> calls;
        for (const Json& request : AdRequests()) {
            if (request[0].get<std::string>().find("Float") != std::string::npos) {
                calls.push_back(request);
            }
        }
        host->ClearHistory();
        return calls;
    }
    static Engine::Transform* Layer(E_UILayer layer) {
        return UIManager::Instance()->GetCanvas(layer)->transform();
    }
};

// left = 1080 * trunc(-250 - 100) / 720, bottom = 2340 * trunc(-70 - 300) / 1280, both
// in integer division; the ad is 200 wide and 70 high.
const Json kShown = R"([["showFloat", ["ad_interactive", "1", -525, -325, -606, -676]]])"_json;
const Json kRemoved = R"([["removeFloat", ["ad_interactive", "1"]]])"_json;

TEST_F(FloatAdControllerTest, TheFloatingAdGivesWayToEveryPopupAndTopPageInTheFrameItAppears) {
    StartDevice(Json::object(), 0.002, false);
    Pellam::FloatAdController* controller = Place();
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kShown);
    world.RunFrames(3);
    EXPECT_EQ(Json(FloatCalls()), Json::array()) << "shown once";

    // A toast opens on the popup layer: the ad goes in the frame it appears.
    Movie::UI::Common::UIToastPopup::Show("广告正在加载，请稍后尝试");
    bool appeared = false;
    for (int frame = 0; frame < 60 && !appeared; ++frame) {
        world.RunFrames(1);
        appeared = Layer(E_UILayer::Popup)->childCount() > 0;
        EXPECT_EQ(controller->IsShowAd(), !appeared) << "frame " << frame;
    }
    ASSERT_TRUE(appeared);
    EXPECT_EQ(Json(FloatCalls()), kRemoved);
    ASSERT_TRUE(
        world.RunUntil([&] { return Layer(E_UILayer::Popup)->childCount() == 0; }, 5.0, "the toast's end"));
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kShown) << "back once the last popup has gone";

    // A page on the top layer does the same.
    Engine::SceneObject* top =
        Engine::SceneObject::Create("TopPage", Layer(E_UILayer::Top), Engine::TransformKind::Rect);
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kRemoved);
    Engine::Destroy(top);
    world.RunFrames(2);
    EXPECT_EQ(Json(FloatCalls()), kShown);

    // The main screen going takes its ad along.
    Engine::Destroy(controller->sceneObject());
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kRemoved);
}

TEST_F(FloatAdControllerTest, WithoutTheSdkChannelNothingIsShown) {
    StartWithoutSdk();
    host = &world.Device();
    Pellam::FloatAdController* controller = Place();
    world.RunFrames(3);
    EXPECT_FALSE(controller->IsShowAd());
    EXPECT_TRUE(AdRequests().empty());
}

TEST_F(FloatAdControllerTest, OnTheMainScreenTheFloatingAdShowsOnlyOverTheQuizTab) {
    StartDevice(Json::object(), 0.002, false);
    UIManager::Instance();
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    // Off line, the main screen's first refreshes fail with a toast; let that pass first.
    world.RunFor(1.0);
    ASSERT_TRUE(world.RunUntil(
        [&] {
            world.RunFrames(1);
            return Layer(E_UILayer::Popup)->childCount() == 0;
        },
        5.0, "no popup"));
    Movie::UI::CommonUIController& screen = TestSupport::Require(Movie::UI::CommonUIController::Existing());
    Place();
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kShown) << "the quiz tab is selected at first";
    screen.OnToogleClick("DrawView");
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kRemoved);
    screen.OnToogleClick("MeView");
    world.RunFrames(2);
    EXPECT_EQ(Json(FloatCalls()), Json::array());
    // Off line, the withdraw page's refreshes fail with toasts too; let them pass.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            world.RunFrames(1);
            return Layer(E_UILayer::Popup)->childCount() == 0;
        },
        5.0, "no popup"));
    EXPECT_EQ(Json(FloatCalls()), Json::array());
    screen.OnToogleClick("MovieView");
    // Showing the quiz tab refreshes its counters, which off line toasts again.
    ASSERT_TRUE(world.RunUntil(
        [&] {
            world.RunFrames(1);
            return Layer(E_UILayer::Popup)->childCount() == 0;
        },
        5.0, "no popup"));
    world.RunFrames(1);
    EXPECT_EQ(Json(FloatCalls()), kShown);
}

}  // namespace
