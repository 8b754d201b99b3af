/*
 * Checks when the ads helper shows, loads and reports ads, and that full-screen ads mute the game
 * without touching the player's volumes. The cool-down table runs without an SDK on the world's
 * manual clock; the other tests use a played device whose delays are scaled down but pass in real
 * time. States are observed through a Received callback, which has to be registered on the bridge
 * before the show it is to hear. A device test follows the order start, load until ready, show,
 * wait for a state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "device/AdOverlay.hpp"
#include "device/HostChannelHelper.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/AudioSource.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Screen.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/SceneNames.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "tests/game/Movie/SDK/Ads/AdsPolicyTestSupport.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"

namespace {

using AdsPolicyTesting::AdsPolicyTest;
using AdsPolicyTesting::Json;
using AdsTesting::Received;
using Movie::SDK::Ads::AdsConfig;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using S = BridgeAdState;

// Runs the world until `seconds` have passed since it started (on its manual clock).
void RunUntilTime(TestSupport::TestWorld& world, double seconds) {
    // Turns a point in time into a duration: with the clock at 1.5, asking for 5 runs 3.5 seconds.
    world.RunFor(seconds - Engine::Time::realtimeSinceStartup());
}

// An interstitial asked for at `askAt`, after a rewarded video and an interstitial shown
// at their times (negative: never), under the cool-downs in force at the ask. Times are
// seconds since the app started.
struct CoolDownCase {
    const char* name;
    // Both cool-downs are in seconds. publicCd also holds an interstitial back after a rewarded
    // video, while interCd counts from the last interstitial or, if there was none, from the app's
    // start.
    int publicCd;
    int interCd;
    double rvAt;
    double interAt;
    double askAt;
    bool shown;
};

void PrintTo(const CoolDownCase& c, std::ostream* out) {
    *out << c.name;
}

class InterstitialCoolDownTest : public AdsPolicyTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(InterstitialCoolDownTest, AnInterstitialIsShownOnlyOutsideTheCoolDowns) {
    const CoolDownCase& c = GetParam();
    StartWithoutSdk();
    Received interstitials;
    // Registered for ad_int alone. The set-up shows below use other placements, so a Shown state
    // here can come just from the final request.
    bridge->RegesterAdState("ad_int", BridgeAdType::Interstitial, interstitials.Callback());
    struct Show {
        double at;
        const char* placement;
        BridgeAdType type;
    };
    for (const Show& show : {Show{c.rvAt, "ad_common", BridgeAdType::RewardedVideo},
                             Show{c.interAt, "ad_abovefold", BridgeAdType::Interstitial}}) {
        // A negative time stands for an ad that was never shown.
        if (show.at >= 0) {
            RunUntilTime(world, show.at);
            helper->ShowAd(show.placement, show.type);  // no cool-downs yet: shown
        }
    }
    // The levels and banner timing are carried, never consulted: a first-level player
    // under a high start level still gets the interstitial.
    Movie::LocalStorage::ScbQuestionId().SetValue(0);
    // Set after the set-up shows, because the cool-downs would otherwise refuse those as well.
    AdsConfig& config = AdsConfig::Instance();
    config.InterAdStartLevel = 50;
    config.BannerAdStartLevel = 50;
    config.BannerAdRefreshTime = 1;
    config.PublicAdCdTime = c.publicCd;
    config.InterAdCdTime = c.interCd;

    RunUntilTime(world, c.askAt);
    // Asked before the show, since a successful show starts a new cool-down and would change the
    // answer.
    EXPECT_EQ(helper->ShouldShowInterAd(), c.shown);
    helper->ShowAd("ad_int", BridgeAdType::Interstitial);
    world.RunFrames(1);
    EXPECT_EQ(interstitials.Has(S::Shown), c.shown);
    // Expected in the refused cases too: the line records the request, so it cannot be used as
    // proof that an ad was shown.
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "Show Interstitial AD ad_int"));
}

// Each pair straddles a limit. A video at 5 with a public cool-down of 30 refuses an ask at 15 (10
// s later) and allows one at 36 (31 s). An interstitial at 5 with its own cool-down of 60 refuses
// at 45, though the public 30 s are over, and allows at 66. With no ad at all and 30 s, an ask at
// 10 is refused and one at 31 allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialCoolDownTest,
    ::testing::Values(CoolDownCase{"BothZeroRightAfterAnotherAd", 0, 0, 1, 1.5, 2, true},
                      CoolDownCase{"RewardedVideoTenSecondsAgo", 30, 0, 5, -1, 15, false},
                      CoolDownCase{"RewardedVideoThirtyOneSecondsAgo", 30, 0, 5, -1, 36, true},
                      CoolDownCase{"InterstitialInsideItsOwnCoolDown", 30, 60, -1, 5, 45, false},
                      CoolDownCase{"InterstitialAfterItsOwnCoolDown", 30, 60, -1, 5, 66, true},
                      CoolDownCase{"PublicCoolDownCountsTheLaterOfBoth", 30, 10, 20, 5, 40, false},
                      CoolDownCase{"TheAppStartCountsAsTheLastInterstitial", 0, 30, -1, -1, 10, false},
                      CoolDownCase{"OnlyTheInterstitialCoolDownAfterTheStart", 0, 30, -1, -1, 31, true}),
    [](const ::testing::TestParamInfo<CoolDownCase>& param) { return std::string(param.param.name); });

// On a tall phone screen.
class AdsHelperTest : public AdsPolicyTest {
protected:
    // The screen size is global state, so the destructor sets 720 x 1280 again for the tests that
    // follow. The native ad's rectangle depends on this size.
    AdsHelperTest() { Engine::Screen::SetSize(1080, 2340); }
    ~AdsHelperTest() override { Engine::Screen::SetSize(720, 1280); }
};

TEST_F(AdsHelperTest, OnceTheSdkIsUpEveryPlacementIsLoadedInOrderThreeSecondsApart) {
    StartDevice({{"ads", {{"init_delay", 20}}}}, 0.01);  // up after 200 ms
    world.RunFrames(1);
    EXPECT_EQ(CountOf("loadRewardedVideo"), 0u) << "nothing is loaded before the SDK is up";
    // The SDK comes up after 200 ms of real time; headless frames may outrun any amount of
    // game time in that, so wait on the real clock, a frame at a time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline bounds the loop if the SDK fails to start; the ASSERT after it tells the two
    // endings apart.
    while (!bridge->IsAdsInitialized() && std::chrono::steady_clock::now() < giveUp) {
        world.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(bridge->IsAdsInitialized()) << "the SDK's start";

    std::vector<double> times;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Runs at each poll and stamps new requests with the current game time. It is a loop
            // because several requests may arrive between two polls; they would get equal times
            // and fail the spacing check below.
            while (times.size() < AdRequests().size()) {
                times.push_back(Engine::Time::time());
            }
            return times.size() >= 9;
        },
        40.0, "the preloads"));
    // Longer than the 3 second spacing, so a tenth load would have happened by now and would break
    // the exact list below.
    world.RunFor(4.0);
    // The native ad's last four arguments are left, right, top and bottom. 2340 * 450 / 1280 is
    // 822.66, so the strip is 822 pixels high and starts at 2340 - 822 = 1518.
    EXPECT_EQ(Json(AdRequests()), R"([
        ["loadRewardedVideo", ["ad_common"]], ["loadRewardedVideo", ["ad_card"]],
        ["loadRewardedVideo", ["ad_targetreword"]], ["loadRewardedVideo", ["ad_carddoublereward"]],
        ["loadRewardedVideo", ["ad_leveldoublereward"]], ["loadRewardedVideo", ["ad_airdrop"]],
        ["loadInterstitial", ["ad_abovefold"]], ["loadInterstitial", ["ad_int"]],
        ["loadNative", ["ad_native", "", 0, 1080, 1518, 2340]]])"_json)
        << "the native ad spans the bottom 450/1280 of a 1080 x 2340 screen";
    for (size_t i = 1; i < times.size(); ++i) {
        // Loads fall on frame boundaries and their times are taken by polling, so the gaps cannot
        // be exactly 3 seconds.
        EXPECT_NEAR(times[i] - times[i - 1], 3.0, 0.05) << "between load " << i << " and the next";
    }
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "height:2340"));
}

TEST_F(AdsHelperTest, TheStartUpBringsTheHelperUpOnItsFirstFrame) {
    // StartDevice is not used here, because the start scene itself has to bring the helper up;
    // host is therefore set by hand before the scene loads.
    host = &world.Device();
    ASSERT_TRUE(world.LoadScene(Movie::SceneNames::Start));
    EXPECT_TRUE(world.RunUntil([&] { return CountOf("loadRewardedVideo") >= 1; }, 5.0, "the first preload"));
    EXPECT_EQ(AdRequests().front(), R"(["loadRewardedVideo", ["ad_common"]])"_json);
}

// A full-screen ad of each kind on the device: the game is silent while it is open and
// hears again at the levels it had; the player's stored volumes never change.
class FullScreenAudioTest : public AdsPolicyTest, public ::testing::WithParamInterface<BridgeAdType> {
protected:
    // The three volumes differ, so a level restored from the wrong setting is noticed. The music
    // then plays at main times music, 0.9 * 0.6 = 0.54.
    OrlinFramework::Audio::AudioManager& StartWithVolumes() {
        StartDevice(Json::object(), 0.01);
        auto& audio =
            TestSupport::Require(OrlinFramework::Audio::AudioManager::Instance(), "the audio manager");
        audio.SetSoundVolume(0.3f);
        audio.SetMusicVolume(0.6f);
        audio.SetMainVolume(0.9f);
        return audio;
    }
    static void ExpectStoredVolumes() {
        // The default of -1 is no valid volume, so a missing key fails the check instead of
        // passing unnoticed.
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("soundVolume", -1), 0.3f);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("musicVolume", -1), 0.6f);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("mainVolume", -1), 0.9f);
    }
    // What the player hears: the music and ambience channels at level 0.
    static bool Silent(const OrlinFramework::Audio::AudioManager& audio) {
        // Compared with exactly zero: a channel that is merely turned down does not count as
        // silent.
        return audio.MusicAudioSource().volume() == 0.0f && audio.AmbienceAudioSource().volume() == 0.0f;
    }
    std::string Placement() const { return GetParam() == BridgeAdType::RewardedVideo ? "ad_card" : "ad_int"; }
};

TEST_P(FullScreenAudioTest, TheGameIsSilentWhileAFullScreenAdIsOpen) {
    const BridgeAdType type = GetParam();
    auto& audio = StartWithVolumes();
    Received ad;
    // Comes before the show so that the opening cannot slip past the callback.
    bridge->RegesterAdState(Placement(), type, ad.Callback());
    ASSERT_TRUE(LoadUntilReady(Placement(), type));

    helper->ShowAd(Placement(), type);
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Opened); }, 5.0, "the ad opening"));
    EXPECT_TRUE(Silent(audio));
    // The channels are at 0 while the settings still read their old values, so muting must not go
    // through the player's volume setters.
    EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.3f) << "the player's volume is kept";
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.6f);
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Closed); }, 5.0, "the close"));
    EXPECT_FALSE(Silent(audio));
    // Silence ending is not enough: the channel has to be back at 0.54, the level it had before
    // the ad.
    EXPECT_FLOAT_EQ(audio.MusicAudioSource().volume(), 0.9f * 0.6f);
    ExpectStoredVolumes();
}

TEST_P(FullScreenAudioTest, AProcessEndedDuringTheAdStartsAgainWithThePlayersVolumes) {
    const BridgeAdType type = GetParam();
    auto& audio = StartWithVolumes();
    Received ad;
    bridge->RegesterAdState(Placement(), type, ad.Callback());
    ASSERT_TRUE(LoadUntilReady(Placement(), type));

    helper->ShowAd(Placement(), type);
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Opened); }, 5.0, "the ad opening"));
    ASSERT_TRUE(Silent(audio));
    // The process dies here: what the next start reads is what the store holds.
    Engine::PlayerPrefs::Close();
    // Reopening the same directory forces the values to be read back from storage. Had the mute
    // been saved as a volume, 0 would come back here and the next start would be silent.
    Engine::PlayerPrefs::Open(world.DataDir());
    ExpectStoredVolumes();
    // The ad is played to its close so that it does not outlast the test.
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Closed); }, 5.0, "the close"));
}

// Guards against remembering the current levels at each "opened" report: the second would remember
// 0, and the close would then restore silence.
TEST_P(FullScreenAudioTest, ASecondOpenedReportBeforeTheCloseStillRestoresThePlayersLevels) {
    const BridgeAdType type = GetParam();
    auto& audio = StartWithVolumes();
    Received ad;
    bridge->RegesterAdState(Placement(), type, ad.Callback());
    ASSERT_TRUE(LoadUntilReady(Placement(), type));

    helper->ShowAd(Placement(), type);
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Opened); }, 5.0, "the ad opening"));
    // The SDK repeats its "opened" report, as some ad networks do.
    std::string opened;
    // Searches the raw JSON with the quotes included, so just the whole string "opened" matches.
    // The text is copied and the last match wins.
    for (const DeviceHost::SentReport& report : host->Reports()) {
        if (report.json.find("\"opened\"") != std::string::npos) {
            opened = report.json;
        }
    }
    ASSERT_FALSE(opened.empty()) << "the device reported the opening";
    // Sends the report through the channel helper, the way the device's own reports arrive; the
    // frames after it let the game process the report before silence is checked again.
    ASSERT_TRUE(DeviceHost::HostChannelHelper::Shared()->Deliver(opened));
    world.RunFrames(2);
    EXPECT_TRUE(Silent(audio));
    ASSERT_TRUE(world.RunUntil([&] { return ad.Has(S::Closed); }, 5.0, "the close"));
    world.RunFrames(2);
    EXPECT_FALSE(Silent(audio));
    EXPECT_FLOAT_EQ(audio.MusicAudioSource().volume(), 0.9f * 0.6f);
    ExpectStoredVolumes();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullScreenAudioTest,
                         ::testing::Values(BridgeAdType::RewardedVideo, BridgeAdType::Interstitial),
                         [](const ::testing::TestParamInfo<BridgeAdType>& param) {
                             // The type's name becomes the test's name, so it has to be unique
                             // among the kinds and free of spaces.
                             return SDKBridge::Ads::BridgeAdTypeName(param.param);
                         });

// The player taps every ad the device shows, and closes full-screen ones at once.
class TappingPlayer final : public DeviceHost::AdOverlay {
public:
    // The click has to precede the close, while the ad is still open. Both happen inside the call,
    // so a full-screen ad is over as soon as it begins.
    void BeginFullScreen(const DeviceHost::FullScreenAd&,
                         std::shared_ptr<DeviceHost::AdControls> c) override {
        c->Click();
        c->Close();
    }
    void EndFullScreen(DeviceHost::AdKind, const std::string&, const std::string&) override {}
    // A panel is clicked but not closed, so a banner or native ad stays up until something removes
    // it.
    void ShowPanel(const DeviceHost::AdPanel&, std::shared_ptr<DeviceHost::AdControls> c) override {
        c->Click();
    }
    void HidePanel(DeviceHost::AdKind, const std::string&, const std::string&) override {}
};

TEST_F(AdsHelperTest, ViewsAndClicksAreReportedByKindWithThePlacement) {
    Json profile = {{"ads", {{"init_delay", 0}, {"seed", 7}}}};
    // The profile has to be on disk before Install, which is given the same directory.
    std::ofstream(world.DataDir() / "device.json") << profile.dump(2);
    DeviceHost::HostOptions options;
    // Device delays shrink to 0.002 of their length, so a 15-second ad lasts 30 ms.
    options.timeScale = 0.002;
    // The tapping overlay is an option of Install, which is why this test sets the device up
    // itself instead of calling StartDevice.
    options.overlay = std::make_shared<TappingPlayer>();
    host = &DeviceHost::Install(world.DataDir(), options);
    Ostra::AndroidChannel::ResetForTests();
    bridge = &TestSupport::Require(SDKBridge::Bridge::Instance(), "the bridge");
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdsInitialized(); }, 5.0, "the SDK's start"));
    // Only the reports of these ads: the helper comes up once they are ready.
    ASSERT_TRUE(LoadUntilReady("ad_int", BridgeAdType::Interstitial));
    // The same strip as in the preload test, but the constructor takes top and bottom first, then
    // left and right.
    bridge->LoadAd("ad_native", BridgeAdType::Native, SDKBridge::Ads::AdSettings(1518, 2340, 0, 1080));
    ASSERT_TRUE(world.RunUntil([&] { return bridge->IsAdReady("ad_native", BridgeAdType::Native); }, 5.0,
                               "the native ad"));
    helper = &Movie::SDK::Ads::AdsHelper::Instance();
    Received seen;
    // One callback of type Unknown hears the interstitial, the banner and the native ad alike.
    bridge->RegesterAdState("", BridgeAdType::Unknown, seen.Callback());

    helper->ShowAd("ad_int", BridgeAdType::Interstitial);
    ASSERT_TRUE(world.RunUntil([&] { return seen.Has(S::Closed); }, 5.0, "the interstitial's close"));
    // The interstitial's click is still recorded. Without clearing it, the wait for the banner's
    // click would end at once; the same holds before the native ad.
    seen.seen.clear();
    bridge->ShowAd("ad_banner", BridgeAdType::Banner);
    ASSERT_TRUE(world.RunUntil([&] { return seen.Has(S::Clicked); }, 5.0, "the banner's click"));
    seen.seen.clear();
    helper->ShowNativeAd("ad_native");
    // Read with no frame in between, so the manual clock has not moved and the stored time can be
    // compared exactly. The cast matches the float that the helper keeps.
    const float shownAt = static_cast<float>(Engine::Time::realtimeSinceStartup());
    EXPECT_EQ(helper->LastBannerAdShowTime, shownAt);
    ASSERT_TRUE(world.RunUntil([&] { return seen.Has(S::Clicked); }, 5.0, "the native click"));
    helper->RemoveNativeAd("ad_native");
    // Removing the native ad resets the show time to zero instead of leaving the last one.
    EXPECT_EQ(helper->LastBannerAdShowTime, 0.0f);
    world.RunFrames(2);

    std::vector<std::string> ads;
    for (const std::string& event : Events()) {
        // Keeps just the ad events, so other analytics events do not disturb the exact order
        // checked below.
        if (event.rfind("af_ad_", 0) == 0) {
            ads.push_back(event);
        }
    }
    // The channel numbers native ads as the bridge's Offerwall: they count as views
    // and clicks of no kind.
    EXPECT_EQ(ads, (std::vector<std::string>{"af_ad_view ad_int CNY", "af_ad_view_int ad_int CNY",
                                             "af_ad_click ad_int CNY", "af_ad_click_int ad_int CNY",
                                             "af_ad_view ad_banner CNY", "af_ad_view_banner ad_banner CNY",
                                             "af_ad_click ad_banner CNY", "af_ad_clicks_banner ad_banner CNY",
                                             "af_ad_view ad_native CNY", "af_ad_click ad_native CNY"}));
}

}  // namespace
