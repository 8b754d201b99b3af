#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/AdSimulator.hpp"
#include "device/ChannelMessage.hpp"
#include "device/DeviceProfile.hpp"
#include "device/HostOptions.hpp"
#include "device/JsonLinesFile.hpp"
#include "device/Scheduler.hpp"
#include "engine/platform/JavaValue.hpp"

namespace DeviceHost {

class AdsModule;
class StatsModule;
class AuthModule;
class CommonModule;

// A channel call as the host saw it, and what it answered.
struct ObservedCall {
    int module = -1;
    std::string method;
    Json params = Json::array();
    std::string answer;
    std::string error;  // the exception the call raised, if any
};

// A report the host sent to the game's channel listener.
struct SentReport {
    std::string json;
    bool delivered = false;
};

// One installed device: its profile, threads, files, simulated SDKs and the Java
// objects of its activity. Built by DeviceHost::Install.
class Host {
public:
    Host(const std::filesystem::path& dataDir, HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Stops the threads; pending reports are dropped. Idempotent.
    void Shutdown();

    // The channel: one call of the game (HostChannelHelper.onHostCall).
    std::string HandleChannelCall(const std::string& envelope);
    // The game registered its channel listener: scheduled push messages start.
    void OnChannelSet();
    // Sends a report to the game's channel listener, on the calling thread.
    void SendReport(int module, const std::string& method, const std::vector<Json>& params);
    // A push message, sent from the host's threads as the native side would.
    void SendPush(const std::string& title, const std::string& content);

    const std::filesystem::path& DataDir() const { return m_dataDir; }
    const DeviceProfile& Profile() const { return m_profile; }
    const HostOptions& Options() const { return m_options; }
    Scheduler& GetScheduler() { return m_scheduler; }
    JsonLinesFile& Analytics() { return m_analytics; }
    AdSimulator& ChannelAds() { return *m_channelAds; }
    AdSimulator& SdkAds() { return *m_sdkAds; }
    const Engine::JavaObject& Activity() const { return m_activity; }

    std::vector<ObservedCall> Calls() const;
    std::vector<SentReport> Reports() const;
    void ClearHistory();
    std::string UserId() const;
    std::optional<double> ServerTime() const;

    // State of the first SDK adapter's manager (see FirstSdkManager).
    std::atomic<int> sdkCredits{0};
    std::string SdkUserId() const;
    void SetSdkUserId(const std::string& id);

private:
    template <class T>
    void Remember(std::deque<T>& list, T entry);

    std::filesystem::path m_dataDir;
    HostOptions m_options;
    DeviceProfile m_profile;
    JsonLinesFile m_analytics;
    JsonLinesFile m_apiErrors;
    Scheduler m_scheduler;
    std::shared_ptr<AdSimulator> m_channelAds;
    std::shared_ptr<AdSimulator> m_sdkAds;
    std::unique_ptr<AdsModule> m_ads;
    std::unique_ptr<StatsModule> m_stats;
    std::unique_ptr<AuthModule> m_auth;
    std::unique_ptr<CommonModule> m_common;
    Engine::JavaObject m_activity;

    mutable std::mutex m_mutex;
    std::deque<ObservedCall> m_calls;
    std::deque<SentReport> m_reports;
    bool m_channelSet = false;
    std::string m_sdkUserId;
};

}  // namespace DeviceHost
