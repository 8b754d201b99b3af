/*
 * Drives the device host through the Java classes of another SDK, com.dunmo.sdk, instead of the
 * channel helper. Each test first installs a host and then builds a FirstAdapter, which fetches
 * the manager and registers one recorder for ads and one for messages. Manager calls start the
 * work, callbacks land in the recorders, and the tests wait for a total number of them before
 * comparing text. The host has to be declared before the adapter, so that the adapter's destructor
 * still finds it installed.
 */
#include <gtest/gtest.h>

#include "tests/device/DeviceTestSupport.hpp"

namespace DeviceTest {
namespace {

using Strings = std::vector<std::string>;

// The first SDK adapter's side: its manager object and its two listener proxies.
struct FirstAdapter {
    FirstAdapter() {
        manager = Engine::JavaClass("com.dunmo.sdk.SdkManager")
                      .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
        manager.Call("setAdListener", Engine::JavaObject(ads));
        manager.Call("setMessageCallBackListener", Engine::JavaObject(messages));
    }
    ~FirstAdapter() {
        // Empty objects take the place of both recorders before those are destroyed with the
        // adapter.
        manager.Call("setAdListener", Engine::JavaObject());
        manager.Call("setMessageCallBackListener", Engine::JavaObject());
    }
    // "action type placement" of every ad callback.
    Strings AdCalls() const {
        Strings calls;
        for (const auto& e : ads->Entries()) {
            std::string line = e.method;
            for (const auto& a : e.args) {
                // Arguments are taken to be strings or int32_t, and std::get throws on another
                // type. An error with "inter", "ad_int", 10 and "ad not ready" becomes "error
                // inter ad_int 10 ad not ready".
                line += " " + (a.Is<std::string>() ? std::get<std::string>(a.Raw())
                                                   : std::to_string(std::get<int32_t>(a.Raw())));
            }
            calls.push_back(line);
        }
        return calls;
    }
    // The count is the total since the last Clear, not the number of new calls. On a timeout the
    // list comes back short, and the caller's comparison shows what is missing.
    Strings WaitForAdCalls(size_t count) const {
        ads->WaitFor([count](const auto& e) { return e.size() >= count; });
        return AdCalls();
    }

    std::shared_ptr<Recorder> ads = std::make_shared<Recorder>(
        "com.dunmo.sdk.AdListener", Strings{"initSuccessful", "ready", "shown", "opened", "clicked", "closed",
                                            "rewarded", "playended", "error"});
    std::shared_ptr<Recorder> messages =
        std::make_shared<Recorder>("com.dunmo.sdk.MessageListener", Strings{"onResult"});
    Engine::JavaObject manager;
};

TEST(FirstSdk, TheDormantAdaptersManagerServesAdsThroughItsListener) {
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}});
    FirstAdapter adapter;
    EXPECT_EQ(adapter.WaitForAdCalls(1), Strings{"initSuccessful"});
    EXPECT_TRUE(adapter.manager.Call<bool>("isAdsReady"));

    adapter.manager.Call("loadRewardVideo", "ad_common");
    // Two calls are initSuccessful and the ready of this load. Readiness is asked only after that
    // callback, since loading finishes on its own time.
    adapter.WaitForAdCalls(2);
    EXPECT_TRUE(adapter.manager.Call<bool>("isRewardedVideoReady", "ad_common"));
    EXPECT_FALSE(adapter.manager.Call<bool>("isInterstitialReady", "ad_int"));
    adapter.manager.Call("showRewardedVideo", "ad_common");
    // Seven is the two calls so far plus five from showing the video. The order matters too:
    // opened comes before shown, and the reward falls between playended and closed.
    EXPECT_EQ(adapter.WaitForAdCalls(7),
              (Strings{"initSuccessful", "ready rewarded ad_common", "opened rewarded ad_common",
                       "shown rewarded ad_common", "playended rewarded ad_common",
                       "rewarded rewarded ad_common", "closed rewarded ad_common"}));

    // Drops the seven earlier calls, so that waiting for one below means the error and not an old
    // entry.
    adapter.ads->Clear();
    // ad_int was never loaded, so showing it has to end in an error callback and not in silence.
    adapter.manager.Call("showInterstitial", "ad_int");
    EXPECT_EQ(adapter.WaitForAdCalls(1), Strings{"error inter ad_int 10 ad not ready"});
    EXPECT_TRUE(device.listener->Reports().empty())
        << "the channel's listener hears nothing of the other SDK";
}

TEST(FirstSdk, OfferWallsCreditOnceAndNativeAdsLoadAsTheyShow) {
    InstalledHost device(Json{{"ads", {{"init_delay", 0}}}, {"offerwall_credit", 25}});
    FirstAdapter adapter;
    adapter.manager.Call("loadOfferWall", "wall");
    adapter.WaitForAdCalls(2);
    adapter.manager.Call("showOfferWall", "wall");
    // Initialising and loading account for two calls and showing the wall for three more. The
    // credit is read only after all five.
    adapter.WaitForAdCalls(5);
    // Reading the credit also uses it up: the first call returns the profile's 25, the second
    // returns 0.
    EXPECT_EQ(adapter.manager.Call<int32_t>("getCreditedValue", "wall"), 25);
    EXPECT_EQ(adapter.manager.Call<int32_t>("getCreditedValue", "wall"), 0);

    adapter.ads->Clear();
    adapter.manager.Call(
        "showNativeAd", "ad_native",
        R"({"upperLeftCornerX":0,"upperLeftCornerY":1518,"widthPixel":1080,"heightPixel":822})");
    EXPECT_EQ(adapter.WaitForAdCalls(2), (Strings{"opened native ad_native", "shown native ad_native"}));
    // The rectangle lists left, right, top and bottom, while the JSON gives a corner and a size.
    // Right is 0 + 1080 = 1080 and bottom is 1518 + 822 = 2340.
    EXPECT_EQ(device.host().SdkAds().RectOf(DeviceHost::AdKind::Native, "ad_native", ""),
              (DeviceHost::AdRect{0, 1080, 1518, 2340}));
    adapter.manager.Call("removeNativeAd", "ad_native");
    // The third call since Clear, after opened and shown, so back() is the one caused by the
    // removal.
    EXPECT_EQ(adapter.WaitForAdCalls(3).back(), "closed native ad_native");
}

TEST(FirstSdk, SupportTrackingAndLoginAnswerFromTheProfile) {
    InstalledHost device(Json{{"channel", "organic-test"},
                              {"country_code", "CN"},
                              {"device_id", "dev-1"},
                              {"remote_config", {{"rank_show", "2"}}},
                              {"facebook", {{"uid", "42"}, {"name", "Li"}, {"email", "li@example.com"}}}});
    FirstAdapter adapter;
    EXPECT_EQ(adapter.manager.Call<std::string>("getChannel"), "organic-test");
    EXPECT_EQ(adapter.manager.Call<std::string>("getDeviceId"), "dev-1");
    EXPECT_EQ(adapter.manager.Call<std::string>("getAppVersionName"), "1.0.1");
    EXPECT_EQ(adapter.manager.Call<std::string>("getRemoteConfig", "rank_show"), "2");
    EXPECT_EQ(adapter.manager.Call<std::string>("getRemoteConfig", "missing"), "");
    adapter.manager.Call("setUserId", "u-7");
    EXPECT_EQ(device.host().SdkUserId(), "u-7");

    adapter.manager.Call("logFireBaseEvent", "LogError", R"({"log":"boom","track":"at x"})");
    adapter.manager.Call("logGameAnalyticEvent", "LogError:boom", 0.0);
    adapter.manager.Call("logGameAnalyticGameProgress", 2, "w1", "s1", "l3", 120);
    // Read without any wait, so the three log calls must have written their lines by the time they
    // return.
    auto lines = ReadJsonLines(device.dir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The event's JSON object is stored as the single element of an array, whereas the progress
    // event below stores its arguments as a flat list.
    EXPECT_EQ(lines[0]["parameters"], Json::array({{{"log", "boom"}, {"track", "at x"}}}));
    EXPECT_EQ(lines[1]["name"], "LogError:boom");
    // The progress call's first argument, 2, is logged under the name "complete" and is also kept
    // as the first parameter.
    EXPECT_EQ(lines[2]["name"], "complete");
    EXPECT_EQ(lines[2]["parameters"], Json::array({2, "w1", "s1", "l3", 120}));

    adapter.manager.Call("facebookLogin");
    auto results = adapter.messages->WaitFor([](const auto& e) { return !e.empty(); });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<std::string>(results[0].args[0].Raw()), "facebookLogin");
    // The profile has no picture, and the answer still carries picUrl, as an empty string.
    EXPECT_EQ(Json::parse(std::get<std::string>(results[0].args[1].Raw())),
              (Json{{"uid", "42"}, {"name", "Li"}, {"email", "li@example.com"}, {"picUrl", ""}}));
    // The login result must come from a thread other than the caller's, so game code cannot count
    // on being called back in place.
    EXPECT_NE(results[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace DeviceTest
