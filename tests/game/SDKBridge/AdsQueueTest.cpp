/*
 * Checks the report queue of the ads base bridge by itself, above all how long a rewarded video's
 * close is held for its reward. A scripted bridge puts reports in the queue from another thread at
 * set game times, Update hands them out on the test's thread, and a catch-all listener logs state
 * and time. The table's reports and expected results are both in seconds after the start of the
 * case. Each turn of the loop reports first, then updates, then advances the clock by a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.hpp"
#include "game/SDKBridge/Ads/AdsBaseBridge.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using AdsTesting::Received;
using SDKBridge::Ads::AdSettings;
using SDKBridge::Ads::AdsStateMessage;
using SDKBridge::Ads::BridgeAdState;
using SDKBridge::Ads::BridgeAdType;
using S = BridgeAdState;

// An SDK whose ads are always ready and that reports when the test says, from a thread
// of its own as a native SDK does.
class ScriptedBridge final : public SDKBridge::Ads::AdsBaseBridge {
public:
    // The join makes the order certain: the message is in the queue before Report returns, so the
    // next Update can see it. It also lets the lambda capture the arguments by reference.
    void Report(BridgeAdType type, BridgeAdState state) {
        std::thread sdkThread([&] { EnqueueAdState(AdsStateMessage(type, state, "ad_common", 0, "")); });
        sdkThread.join();
    }

    bool IsInitialized() const override { return true; }
    void LoadRewardedVideo(const std::string&, const std::optional<AdSettings>&) override {}
    bool IsRewardedVideoReady(const std::string&) const override { return true; }
    void ShowRewardedVideo(const std::string&, const std::optional<AdSettings>&) override {}
    void LoadInterstitial(const std::string&, const std::optional<AdSettings>&) override {}
    bool IsInterstitialReady(const std::string&) const override { return true; }
    void ShowInterstitial(const std::string&, const std::optional<AdSettings>&) override {}
    void ShowBanner(const std::string&, const std::optional<AdSettings>&) override {}
    void RemoveBanner(const std::string&) override {}
    void LoadNative(const std::string&, const std::optional<AdSettings>&) override {}
    bool IsNativeReady(const std::string&) const override { return true; }
    void ShowNative(const std::string&, const std::optional<AdSettings>&) override {}
    void RemoveNative(const std::string&) override {}
};

// The steps of a case must be in ascending order of time, because the loop looks just at the next
// one that is due.
struct Step {
    double at;  // seconds of game time after the start
    BridgeAdState state;
    BridgeAdType type = BridgeAdType::RewardedVideo;
};
struct Heard {
    BridgeAdState state;
    double at;  // when listeners got it
};
struct Case {
    const char* what;
    std::vector<Step> reports;
    std::vector<Heard> heard;
};

// Gives text such as "Rewarded@1 Closed@1 ". The blank after the last entry separates it from the
// word that follows in the failure message.
std::string Describe(const std::vector<Heard>& heard) {
    std::ostringstream out;
    for (const Heard& h : heard) {
        out << SDKBridge::Ads::BridgeAdStateName(h.state) << "@" << h.at << " ";
    }
    return out.str();
}

// Two closes at 0 and 1 show the rule at work: the second pushes out the first at 1 and starts a
// hold of its own, which ends at 1 + 3 = 4. With a reward at 4, after the first close was let go
// at 3, the close at 4.5 passes at once because its reward has already been heard.
TEST(AdsQueueTest, ARewardedVideoCloseWaitsUpToThreeSecondsForItsReward) {
    const Case cases[] = {
        {"reward, then close", {{0, S::Rewarded}, {0, S::Closed}}, {{S::Rewarded, 0}, {S::Closed, 0}}},
        {"close, then the reward within the hold",
         {{0, S::Closed}, {1, S::Rewarded}},
         {{S::Rewarded, 1}, {S::Closed, 1}}},
        {"a close alone", {{0, S::Closed}}, {{S::Closed, 3}}},
        {"a reward after the hold comes on its own, and the next close is not held",
         {{0, S::Closed}, {4, S::Rewarded}, {4.5, S::Closed}},
         {{S::Closed, 3}, {S::Rewarded, 4}, {S::Closed, 4.5}}},
        {"a second close releases the first",
         {{0, S::Closed}, {1, S::Closed}},
         {{S::Closed, 1}, {S::Closed, 4}}},
        {"other reports and types pass straight through",
         {{0, S::Opened},
          {0, S::Closed, BridgeAdType::Interstitial},
          {0.5, S::Rewarded, BridgeAdType::Interstitial}},
         {{S::Opened, 0}, {S::Closed, 0}, {S::Rewarded, 0.5}}},
    };
    constexpr double kFrame = TestSupport::TestWorld::kFrameSeconds;
    for (const Case& c : cases) {
        // A new world and bridge for each case, so that no held close or earlier reward carries
        // over.
        TestSupport::TestWorld world;
        ScriptedBridge bridge;
        Received all;
        // An empty placement with the Unknown type hears every placement and type, which the
        // interstitial rows rely on.
        bridge.RegesterAdState("", BridgeAdType::Unknown, all.Callback());
        const double start = Engine::Time::time();
        size_t next = 0;
        // Six seconds covers the latest expected report at 4.5. If that close were wrongly held it
        // would come at 7.5, outside the loop, and the count would not match.
        while (Engine::Time::time() - start < 6.0) {
            // Half a frame of slack keeps a rounding error in the summed clock from moving a
            // report to the next frame. The inner loop sends all the steps that are due, so two
            // reports at 0 reach the same Update.
            while (next < c.reports.size() &&
                   Engine::Time::time() - start >= c.reports[next].at - kFrame / 2) {
                bridge.Report(c.reports[next].type, c.reports[next].state);
                ++next;
            }
            // The loop drives the queue by hand, and before the clock moves, so a report that is
            // not held is heard at the time it was made.
            bridge.Update();
            world.RunFrames(1);
        }
        std::vector<Heard> heard;
        for (const AdsTesting::Seen& s : all.seen) {
            heard.push_back(Heard{s.state, s.time - start});
        }
        // The sizes are compared first, and the loop stops at the first difference, so c.heard[i]
        // stays within range. Times may be off by up to three frames.
        bool same = heard.size() == c.heard.size();
        for (size_t i = 0; same && i < heard.size(); ++i) {
            same = heard[i].state == c.heard[i].state && std::abs(heard[i].at - c.heard[i].at) <= 3 * kFrame;
        }
        EXPECT_TRUE(same) << c.what << ": heard " << Describe(heard) << "expected " << Describe(c.heard);
    }
}

}  // namespace
