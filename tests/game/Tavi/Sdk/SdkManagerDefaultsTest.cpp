/*
 * Exercises SdkManager as it stands once added to a scene object, with no Android managers chosen.
 * The fixture supplies the world and empties the static ad queues, so each test creates its own
 * manager and starts from nothing. Input goes in through the manager's methods or AdsHelper's
 * static queue, and the effects are read from return values, the captured log, the analytics file
 * or a listener.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "game/Tavi/Sdk/TaviLog.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Tavi::Sdk::SdkManager;

class SdkManagerDefaultsTest : public TaviTesting::TaviSdkTest {};

TEST_F(SdkManagerDefaultsTest, StartingNamesItsObjectKeepsItAliveAndBringsTheLogCapture) {
    EXPECT_EQ(SdkManager::getInstance(), nullptr) << "nothing in the game creates the adapter";
    SdkManager& sdk = CreateSdkManager();
    EXPECT_EQ(SdkManager::getInstance(), &sdk);
    // CreateSdkManager made the object as "TaviSdk", so this name was given by the manager when it
    // started.
    EXPECT_EQ(sdk.sceneObject()->name(), "(singleton)SdkManager");
    ASSERT_NE(sdk.sceneObject()->GetComponent<Tavi::Sdk::TaviLog>(), nullptr);
    EXPECT_EQ(sdk.sceneObject()->GetComponent<Tavi::Sdk::TaviLog>()->fileLogLevel(),
              Tavi::Sdk::TaviLogLevel::ERROR);
    ASSERT_TRUE(world.LoadScene("SceneGraphSample"));
    EXPECT_EQ(SdkManager::getInstance(), &sdk) << "it survives scene loads";

    Engine::SceneObject* again = Engine::SceneObject::Create("TaviSdk");  // the scene loaded once more
    again->AddComponent<SdkManager>();
    // The duplicate is checked after a frame has run, so a removal that is put off until the frame
    // ends counts as well.
    world.RunFrames(1);
    EXPECT_EQ(SdkManager::getInstance(), &sdk);
    EXPECT_EQ(again->GetComponent<SdkManager>(), nullptr) << "the second one removed itself";
    EXPECT_EQ(again->GetComponent<Tavi::Sdk::TaviLog>(), nullptr) << "and brought no second log file";
    // The duplicate leaves its object's name alone; renaming is for the instance that stays.
    EXPECT_EQ(again->name(), "TaviSdk");
}

TEST_F(SdkManagerDefaultsTest, TheDefaultManagersAnswerWithoutAnyNativeCall) {
    SdkManager& sdk = CreateSdkManager();
    bool called = false;
    sdk.FacebookLogin([&](const Tavi::Sdk::FbLoginResult&) { called = true; });
    sdk.AppleLogin([&](const Tavi::Sdk::AppleLoginResult&) { called = true; });
    sdk.LoadRewardVideo("ad_common");
    sdk.ShowRewardedVideo("ad_common");
    sdk.ShowNativeAd("ad_native", {});
    sdk.LogFireBaseEvent("cus_login", "{}");
    sdk.setKeychainValue("k", "v");
    // A login callback could be queued and delivered later, so a few frames pass before checking
    // that neither ran.
    world.RunFrames(3);
    EXPECT_FALSE(called);

    EXPECT_FALSE(sdk.IsAdsReady());
    EXPECT_FALSE(sdk.IsRewardedVideoReady("ad_common"));
    EXPECT_FALSE(sdk.IsInterstitialReady("ad_int"));
    EXPECT_FALSE(sdk.IsOfferWallReady("ad_offerwall"));
    EXPECT_EQ(sdk.GetCreditedValue("ad_offerwall"), 0);
    EXPECT_TRUE(sdk.getAllAdUnit().empty());
    EXPECT_FALSE(sdk.IsEventTrackerReady());
    EXPECT_FALSE(sdk.IsRemoteConfigReady());
    EXPECT_EQ(sdk.GetRemoteConfig("ad_type"), "");
    // The getters run while this array is built, and each pair holds its own copy of the text. The
    // odd spelling "unkonwn" is what the code returns and must match exactly. The keychain entry
    // reads back empty although "k" was set to "v" above.
    const std::pair<std::string, std::string> texts[] = {
        {sdk.GetCountryCode(), "US"},
        {sdk.GetChannel(), "organic"},
        {sdk.GetSystemVersion(), "unkonwn"},
        {sdk.GetAppVersionName(), "1.0.1"},
        {sdk.GetDeviceId(), ""},
        {sdk.GetDeepLinkUrlScheme(), ""},
        {sdk.getKeychainValueWithKey("k"), ""},
    };
    for (const auto& [got, expected] : texts) {
        EXPECT_EQ(got, expected);
    }
    EXPECT_TRUE(Analytics().empty()) << "nothing reached the device";
}

TEST_F(SdkManagerDefaultsTest, LoadingAnInterstitialIsLoggedFirst) {
    SdkManager& sdk = CreateSdkManager();
    sdk.LoadInterstitial("ad_int");
    // No frame is run between the call and this check, so the line has to be written during the
    // call itself.
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "SdkManager Load inter ad_int"));
}

TEST_F(SdkManagerDefaultsTest, AListenerThatThrowsIsLoggedAndLaterReportsStillArrive) {
    // Opened is the one override; Closed still goes to the recording base and lands in calls.
    struct Throwing final : TaviTesting::RecordingAdListener {
        void Opened(const Tavi::Sdk::AdUnit&) override { throw std::runtime_error("page gone"); }
    } listener;
    SdkManager& sdk = CreateSdkManager();
    sdk.SetAdListener(&listener);
    Tavi::Sdk::AdUnit unit;
    unit.name = "ad_common";
    unit.type = Tavi::Sdk::AdType::rewarded;
    // The reports below carry an action, a type and a placement name, whereas the listener takes
    // an AdUnit, so a unit with that name and type is listed first.
    Tavi::Sdk::AdsHelper::ads.Append({unit});
    // The first report makes the listener throw, the second must reach it all the same, and the
    // third names an action the adapter does not know, which is logged without a listener call.
    Tavi::Sdk::AdsHelper::callDelegate.Enqueue({Tavi::Sdk::AdAction::opened, "rewarded", "ad_common"});
    Tavi::Sdk::AdsHelper::callDelegate.Enqueue({"CLOSED", "rewarded", "ad_common"});
    Tavi::Sdk::AdsHelper::callDelegate.Enqueue({"vanished", "rewarded", "ad_common"});
    // Three frames for three reports are enough whether the queue is drained at once or one entry
    // per frame.
    world.RunFrames(3);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Closed:ad_common"});
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Error, "page gone"));
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Log, "AdAction Unknown"));
    // The manager was given the address of a local, and the fixture's world outlives this
    // function, so the listener is taken back before it goes out of scope.
    sdk.SetAdListener(nullptr);
}

}  // namespace
