/*
 * Taps an ad button on a real canvas and checks when its reward is paid and that it is paid once.
 * Most tests call Start first, which brings up the device, logs in, waits for the ads SDK and
 * places the button; they then load an ad, tap, and take the end of IsListening as the ad's close.
 * The outcome is read from the reward counter, local storage, the requests sent to the SDK and the
 * server's table. The last test does without SDK and server and places its own button.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "server/src/http/server.h"
#include "server/src/services.h"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"

namespace {

using AdsPolicyTesting::AdsPolicyTest;
using AdsPolicyTesting::Json;
using Movie::LocalStorage;
using Movie::SDK::Ads::AdsButton;
using Movie::Server::ServerManager;
using SDKBridge::Ads::BridgeAdType;

// Built in a function because the options are an argument to the base constructor, which runs
// before the fixture has members of its own.
TestSupport::TestWorldOptions WithServer() {
    TestSupport::TestWorldOptions options;
    options.server = true;
    return options;
}

// A reward popup's ad button on the page manager's default canvas, counting its rewards.
AdsButton* PlaceAdsButton(TestSupport::TestWorld& world, int& rewards) {
    Engine::Canvas* canvas = TestSupport::Require(OrlinFramework::UI::UIManager::Instance())
                                 .GetCanvas(OrlinFramework::UI::E_UILayer::Default);
    // The name and the canvas together make the path "Canvas_Default/AdsBtn" that the tests tap,
    // so renaming the object breaks each tap.
    Engine::SceneObject* object =
        Engine::SceneObject::Create("AdsBtn", canvas->transform(), Engine::TransformKind::Rect);
    object->rectTransform()->SetSizeDelta({300, 100});
    object->AddComponent<Engine::Image>();
    object->AddComponent<Engine::Button>();
    AdsButton* button = object->AddComponent<AdsButton>();
    // The counter is captured by reference, so it must outlive the button or at least its last
    // reward.
    button->OnAdRewarded = [&rewards] { ++rewards; };
    world.RunFrames(1);  // laid out, so that taps find it
    return button;
}

// A reward popup's ad button on the screen of a logged-in player, over the SDK channel
// of a device played by the device host, against the local game server.
class AdsButtonTest : public AdsPolicyTest {
protected:
    AdsButtonTest() : AdsPolicyTest(WithServer()) {}

    // The order matters: server settings go in before Initialize, the login follows it, and the
    // button is placed once the SDK is up. A failed ASSERT returns from Start alone and leaves
    // button null if it had not been placed yet.
    void Start(Json profile) {
        StartDevice(std::move(profile), 0.01);  // a 15-second video lasts 150 ms
        ServerManager::Token().Reload();
        ServerManager::SetSettings(Movie::Server::LoadServerSettings(world.SettingsFile()));
        Engine::Task<bool> sync = ServerManager::Initialize();
        ASSERT_TRUE(world.Await(sync) && sync.Result());
        Engine::Task<bool> login = ServerManager::LoginAsync();
        ASSERT_TRUE(world.Await(login) && login.Result());
        ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));

        // Both values start opposite to what an earned ad leaves behind (true and 0), so an
        // unchanged value proves that no reward path ran.
        LocalStorage::PassLevelRv.Set(false);
        LocalStorage::PassLevelCount.Set(5);
        button = PlaceAdsButton(world, rewards);
    }
    void TearDown() override {
        // Must come before the base TearDown, while the world can still run frames and receive the
        // reply.
        world.RunFor(0.1);  // the reward report's reply
        ServerManager::Token().SetValue("");
        AdsPolicyTest::TearDown();
    }

    bool Tap() { return world.Tap("Canvas_Default/AdsBtn"); }
    // The rewarded-video reports the server has, by their type.
    std::vector<int64_t> ServerVideoReports() {
        return world.Server()->GetServices().database.Read([](QuizServer::Transaction& tx) {
            std::vector<int64_t> types;
            // Ordering by id makes the result comparable as a plain list, duplicates included, so
            // a second report of the same video would show.
            QuizServer::Statement q = tx.Prepare("SELECT type FROM rewarded_videos ORDER BY id");
            while (q.Step()) {
                types.push_back(q.Int(0));
            }
            return types;
        });
    }
    // What the game asked the SDK to show.
    std::vector<Json> Shows() const {
        std::vector<Json> shows;
        for (const Json& request : AdRequests()) {
            // A prefix test on the method name in element 0: showRewardedVideo and
            // showInterstitial pass, the load requests do not. Element 1 holds the arguments.
            if (request[0].get<std::string>().rfind("show", 0) == 0) {
                shows.push_back(request);
            }
        }
        return shows;
    }

    // Not owned here; the button belongs to its scene object, so a test that destroys that object
    // must clear this pointer.
    AdsButton* button = nullptr;
    int rewards = 0;
};

// A rewarded video whose reward comes before the close, after it, or never.
struct VideoCase {
    // Serves as the device's profile setting and as the test's name, so it may hold just letters,
    // digits and underscores.
    const char* reward;
    bool earned;
};

// Found by GoogleTest through argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* out) {
    *out << c.reward;
}

class AdsButtonVideoTest : public AdsButtonTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(AdsButtonVideoTest, TheRewardComesOnceWithTheCloseOfARewardedVideo) {
    const VideoCase& c = GetParam();
    Start({{"ads", {{"kinds", {{"rewarded_video", {{"reward", c.reward}}}}}}}});
    ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    button->adPlacement = AdsButton::CARD_DOUBLE;  // what a popup sets; the click shows "ad_common"
    // Drops the load requests and whatever else came before, so Shows() holds just what the tap
    // causes.
    host->ClearHistory();

    ASSERT_TRUE(Tap());
    EXPECT_TRUE(button->IsListening());
    EXPECT_EQ(rewards, 0) << "nothing before the close";
    // The wait ends in the frame in which the button stops listening. No frame runs between it and
    // the checks below, so a reward paid even one frame later would fail them.
    ASSERT_TRUE(world.RunUntil([&] { return !button->IsListening(); }, 10.0, "the video's close"));
    EXPECT_EQ(Json(Shows()), R"([["showRewardedVideo", ["ad_common"]]])"_json);
    EXPECT_EQ(rewards, c.earned ? 1 : 0) << "granted in the dispatch that ended the listening";
    EXPECT_EQ(LocalStorage::PassLevelRv(), c.earned);
    EXPECT_EQ(LocalStorage::PassLevelCount(), c.earned ? 0 : 5);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "================ RV Reward Close"));
    // The close is logged in all three cases, but this line must appear exactly when the reward
    // was earned.
    EXPECT_EQ(world.LoggedContaining(Engine::LogType::Warning, "================ RV Reward 视频广告"),
              c.earned);

    world.RunFor(3.5);  // a late report, or the reward report's reply
    EXPECT_EQ(rewards, c.earned ? 1 : 0) << "once";
    // An earned video leaves one row of type 0 on the server and an unearned one leaves none, so
    // the table also proves that the report was not sent twice.
    EXPECT_EQ(ServerVideoReports(), c.earned ? std::vector<int64_t>{0} : std::vector<int64_t>{});
    EXPECT_EQ(button->adType, BridgeAdType::RewardedVideo);
}

INSTANTIATE_TEST_SUITE_P(Rewards, AdsButtonVideoTest,
                         ::testing::Values(VideoCase{"before_close", true}, VideoCase{"after_close", true},
                                           VideoCase{"never", false}),
                         [](const ::testing::TestParamInfo<VideoCase>& param) {
                             return std::string(param.param.reward);
                         });

TEST_F(AdsButtonTest, AnEarnedVideoOnTheMainScreenRefreshesItsClockInButton) {
    Start({{"ads", {{"kinds", {{"rewarded_video", {{"reward", "before_close"}}}}}}}});
    // The button was placed by Start and is tapped after this load, so it has to survive the scene
    // change; it sits on the UI manager's canvas, not in the scene.
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Game));
    world.RunFor(1.0);  // the main screen's first refreshes
    ASSERT_NE(Movie::UI::CommonUIController::Existing(), nullptr);
    // Set as if the finger had shown today: only a refresh (today's videos are not all
    // watched) clears it.
    LocalStorage::IsClockInFingerShowedToday.Set(true);
    ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    ASSERT_TRUE(Tap());
    ASSERT_TRUE(world.RunUntil([&] { return !button->IsListening(); }, 10.0, "the video's close"));
    ASSERT_EQ(rewards, 1);
    // The refresh may need a server reply, so the flag is polled instead of being read right after
    // the reward.
    EXPECT_TRUE(world.RunUntil([] { return !LocalStorage::IsClockInFingerShowedToday(); }, 5.0,
                               "the clock-in refresh"));
}

TEST_F(AdsButtonTest, WithoutAVideoTheInterstitialEarnsTheRewardWhenItCloses) {
    // A fill rate of 0 means that ad_common never gets a video, which leaves the loaded
    // interstitial as the one ad the click can show.
    Start({{"ads", {{"placements", {{"ad_common", {{"fill_rate", 0}}}}}}}});
    ASSERT_TRUE(LoadUntilReady("ad_int", BridgeAdType::Interstitial));
    host->ClearHistory();

    ASSERT_TRUE(Tap());
    // The switch to the interstitial happens within the tap itself, so type and placement can be
    // checked before a further frame runs.
    EXPECT_EQ(button->adType, BridgeAdType::Interstitial);
    EXPECT_EQ(button->adPlacement, "ad_int");
    ASSERT_TRUE(world.RunUntil([&] { return !button->IsListening(); }, 10.0, "the interstitial's close"));
    EXPECT_EQ(Json(Shows()), R"([["showInterstitial", ["ad_int"]]])"_json);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(LocalStorage::PassLevelRv());
    EXPECT_EQ(LocalStorage::PassLevelCount(), 0);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "================ RV Reward 全屏广告"));
    // Gives a wrongly sent report time to reach the server; without the wait the empty table would
    // prove nothing.
    world.RunFor(0.5);
    EXPECT_TRUE(ServerVideoReports().empty()) << "an interstitial is no rewarded video";
    EXPECT_EQ(button->adType, BridgeAdType::Interstitial) << "the button stays on interstitials";
}

TEST_F(AdsButtonTest, WithNoAdReadyTheClickToastsAndGivesNothing) {
    // Both the video and its interstitial fallback are starved, so the click runs out of choices.
    Start({{"ads", {{"placements", {{"ad_common", {{"fill_rate", 0}}}, {"ad_int", {{"fill_rate", 0}}}}}}}});
    host->ClearHistory();

    ASSERT_TRUE(Tap());
    // The button must not be left listening, since no ad was shown whose close could end it.
    EXPECT_FALSE(button->IsListening());
    ASSERT_TRUE(
        world.RunUntil([] { return TestSupport::TestWorld::FindPage<Movie::UI::Common::UIToastPopup>(); },
                       1.0, "the toast"));
    auto& toast = TestSupport::Require(TestSupport::TestWorld::FindPage<Movie::UI::Common::UIToastPopup>(),
                                       "the toast");
    EXPECT_EQ(TestSupport::Require(toast.MessageLbl.Get()).text(), "广告正在加载，请稍后尝试");
    EXPECT_TRUE(Shows().empty());
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(LocalStorage::PassLevelRv());
}

TEST_F(AdsButtonTest, APopupThatWantsNoAdRewardsAtOnceWithoutListening) {
    Start(Json::object());
    // A video is made ready on purpose: with it, ShouldShowAd is the one thing that can keep the
    // ad from being shown.
    ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    button->ShouldShowAd = [] { return false; };
    host->ClearHistory();

    ASSERT_TRUE(Tap());
    // Checked before another frame runs, so the reward has to be paid inside the click.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(button->IsListening());
    // Leaves time for a late show or a second payment, either of which the repeated checks below
    // would catch.
    world.RunFor(1.0);
    EXPECT_TRUE(Shows().empty());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(LocalStorage::PassLevelRv()) << "no ad, no pass-level video";
}

TEST_F(AdsButtonTest, AButtonGoneWhileItsVideoPlaysHearsNothingOfIt) {
    Start(Json::object());
    ASSERT_TRUE(LoadUntilReady("ad_common", BridgeAdType::RewardedVideo));
    ASSERT_TRUE(Tap());
    // Makes sure that the button is destroyed in the middle of the wait for its video, which is
    // the case under test.
    ASSERT_TRUE(button->IsListening());
    Engine::Destroy(button->sceneObject());
    // The pointer dangles once the object is gone, so the close has to be recognised by something
    // other than IsListening.
    button = nullptr;
    world.RunFrames(1);
    // The history is not cleared in this test, so loads from before the tap count as well.
    ASSERT_TRUE(world.RunUntil([&] { return CountOf("loadRewardedVideo") >= 2; }, 10.0,
                               "the close, which loads the next video"));
    world.RunFrames(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(LocalStorage::PassLevelRv());
}

// Off the phone: the bridge without an SDK, whose ads report from inside the show.
class AdsButtonWithoutSdkTest : public AdsPolicyTest {};

TEST_F(AdsButtonWithoutSdkTest, AClickTheCoolDownRefusedDoesNotPayAgainWithTheNextAllowedOne) {
    StartWithoutSdk();
    Movie::SDK::Ads::AdsConfig::Instance().InterAdCdTime = 5;
    int rewards = 0;
    AdsButton* button = PlaceAdsButton(world, rewards);
    // Set by hand so that the first tap goes straight to the interstitial, the kind that the
    // cool-down applies to.
    button->adType = BridgeAdType::Interstitial;
    helper->RecordAdShowTime("ad_int", BridgeAdType::Interstitial);  // an interstitial just now

    // The first tap comes 1.5 s after the recorded show, inside the 5 s cool-down. The second
    // comes 5 s later, about 6.5 s after it, and is allowed.
    world.RunFor(1.5);
    ASSERT_TRUE(world.Tap("Canvas_Default/AdsBtn"));
    world.RunFrames(2);
    EXPECT_EQ(rewards, 0) << "inside the cool-down nothing is shown";
    EXPECT_TRUE(button->IsListening()) << "the refused show never closes";

    world.RunFor(5.0);
    // The button is still listening from the refused click. If this click added a second listener
    // beside the first, one close would pay twice.
    ASSERT_TRUE(world.Tap("Canvas_Default/AdsBtn"));
    ASSERT_TRUE(world.RunUntil([&] { return !button->IsListening(); }, 2.0, "the interstitial's close"));
    // The extra frames give a duplicate payment the chance to show up in the counter.
    world.RunFrames(3);
    EXPECT_EQ(rewards, 1) << "one show, one close, one reward";
}

}  // namespace
