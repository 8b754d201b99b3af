#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "device/DeviceHost.hpp"
#include "engine/platform/Application.hpp"
#include "game/Movie/SDK/Ads/AdsConfig.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Ostra/AndroidChannel.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "tests/game/SDKBridge/AdsTestSupport.hpp"
#include "tests/support/TestWorld.hpp"

namespace AdsPolicyTesting {

using Json = nlohmann::ordered_json;

// The ad helper over one of the two bridges a test can run: the no-SDK bridge (off the
// phone), or the SDK channel on an Android device played by the real device host with
// the given profile (its delays shortened, the SDK up at once). AdsConfig is back at its
// defaults after every test.
class AdsPolicyTest : public ::testing::Test {
protected:
    explicit AdsPolicyTest(TestSupport::TestWorldOptions options = {}) : world(options) {}

    void TearDown() override {
        Movie::SDK::Ads::AdsConfig::Instance() = Movie::SDK::Ads::AdsConfig();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Ostra::AndroidChannel::ResetForTests();
    }

    void StartWithoutSdk() {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
        bridge = &TestSupport::Require(SDKBridge::Bridge::Instance(), "the bridge");
        helper = &Movie::SDK::Ads::AdsHelper::Instance();
    }

    void StartDevice(Json profile, double timeScale = 0.002, bool startHelper = true) {
        if (!profile["ads"].contains("init_delay")) {
            profile["ads"]["init_delay"] = 0;
        }
        profile["ads"]["seed"] = 7;
        std::ofstream(world.DataDir() / "device.json") << profile.dump(2);
        DeviceHost::HostOptions options;
        options.timeScale = timeScale;
        host = &DeviceHost::Install(world.DataDir(), options);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Ostra::AndroidChannel::ResetForTests();
        bridge = &TestSupport::Require(SDKBridge::Bridge::Instance(), "the bridge");
        if (startHelper) {
            helper = &Movie::SDK::Ads::AdsHelper::Instance();
        }
    }

    // The ads module's calls (without the readiness questions) as [method, params].
    std::vector<Json> AdRequests() const { return AdsTesting::AdRequestsSeenBy(*host); }
    size_t CountOf(const std::string& method) const { return AdsTesting::CountAdRequests(*host, method); }
    // "name placement" of every event the device host's statistics received.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream in(world.DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) {
                continue;
            }
            const Json event = Json::parse(line);
            const Json& parameters = event["parameters"];
            const Json args =
                !parameters.empty() && parameters[0].is_object() ? parameters[0] : Json::object();
            events.push_back(event["name"].get<std::string>() + " " +
                             args.value("af_adrev_ad_type", std::string()) + " " +
                             args.value("af_currency", std::string()));
        }
        return events;
    }
    bool LoadUntilReady(const std::string& placement, SDKBridge::Ads::BridgeAdType type) {
        bridge->LoadAd(placement, type);
        return world.RunUntil([&] { return bridge->IsAdReady(placement, type); }, 10.0,
                              "the ad " + placement);
    }

    TestSupport::TestWorld world;
    DeviceHost::Host* host = nullptr;
    SDKBridge::Bridge* bridge = nullptr;
    Movie::SDK::Ads::AdsHelper* helper = nullptr;
};

}  // namespace AdsPolicyTesting
