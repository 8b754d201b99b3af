#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/Tavi/Sdk/AdsConfig.hpp"

namespace Tavi::Sdk {

// Analytics settings of the build. The keys are settings of the build, never code.
struct GameAnalytics {
    std::string gameKey;
    std::string gameSecret;
    std::vector<std::string> currencies{"Coin"};
    std::vector<std::string> customDimension01{"FreeUser",   "0.99User",     "1-4.99User",
                                               "5-9.99User", "10-19.99User", "RichUser"};
    std::vector<std::string> customDimension02;
    std::vector<std::string> customDimension03;
    std::vector<std::string> itemTypes{"LevelSpin", "DailyGift", "IAP", "FreeCoin", "Skin", "HintCoin"};
};

struct AppsFlyerConfig {
    std::string appsflyerKey;
    std::string appid;
};

struct EventConfig {
    GameAnalytics gameAnalytics;
    AppsFlyerConfig appsflyerConfig;
};

// Remote values used until the remote configuration has answered.
struct RemoteConfig {
    std::map<std::string, std::string> defaultConfig;
};

// Build settings of the native project (ids and keys are values of the build).
struct TaviBuildConfig {
    std::string productname;
    std::string bundleid;
    std::string packageName;
    std::string teamid;
    bool useAppleLogin = true;
    bool usePushNotification = true;
    bool useCustomPodfile = false;
    bool useFrameWorks = true;
    int androidBuildJvmHeap = 4096;
    int androidMaxPermSize = 1024;
    bool CoppaCompliance = false;
    std::string admob_application_id;
    std::string applovin_sdk_key;
    std::string facebook_app_id;
    std::string facebook_display_name;
    std::string CFBundleURLSchemes;
    std::string CFBundleURLName;
};

// Everything the first SDK is built and run with, per platform.
struct TaviConfig {
    virtual ~TaviConfig() = default;
    AdsConfig adsConfig;
    EventConfig eventConfig;
    RemoteConfig remoteConfig;
    TaviBuildConfig buildConfig;
    std::string branchName;
    std::string version;
};

struct TaviConfigAndroid final : TaviConfig {};
struct TaviConfigiOS final : TaviConfig {};

}  // namespace Tavi::Sdk
