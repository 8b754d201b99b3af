#include "device/Host.hpp"

#include <system_error>

#include "device/AdsModule.hpp"
#include "device/AndroidSystem.hpp"
#include "device/AuthModule.hpp"
#include "device/CommonModule.hpp"
#include "device/FirstSdkManager.hpp"
#include "device/HostChannelHelper.hpp"
#include "device/StatsModule.hpp"

namespace DeviceHost {
namespace {
std::filesystem::path Prepared(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw std::runtime_error("device host: cannot create " + dataDir.string() + ": " + ec.message());
    }
    return dataDir;
}
}  // namespace

Host::Host(const std::filesystem::path& dataDir, HostOptions options)
    : m_dataDir(Prepared(dataDir)),
      m_options(std::move(options)),
      m_profile(DeviceProfile::Load(m_dataDir, m_options.writeDefaultProfile)),
      m_analytics(m_dataDir / "analytics.jsonl"),
      m_apiErrors(m_dataDir / "api_errors.jsonl"),
      m_scheduler(m_options.workerThreads, m_options.timeScale) {
    ReportSink sink = [this](int module, const std::string& method, const std::vector<Json>& params) {
        SendReport(module, method, params);
    };
    m_channelAds = std::make_shared<AdSimulator>("channel", m_profile.ads, m_scheduler, m_options.overlay,
                                                 [sink](const AdEvent& e) { AdsModule::Report(e, sink); });
    m_sdkAds =
        std::make_shared<AdSimulator>("sdk", m_profile.ads, m_scheduler, m_options.overlay,
                                      [this](const AdEvent& e) { FirstSdkManager::ReportAd(*this, e); });
    m_ads = std::make_unique<AdsModule>(m_channelAds);
    m_stats = std::make_unique<StatsModule>(m_profile, m_analytics, sink);
    m_auth = std::make_unique<AuthModule>(m_profile, m_scheduler, sink);
    m_common = std::make_unique<CommonModule>(m_profile, m_apiErrors);
    m_activity = MakeActivity();
}

Host::~Host() {
    Shutdown();
}

void Host::Shutdown() {
    m_scheduler.Stop();
}

template <class T>
void Host::Remember(std::deque<T>& list, T entry) {
    std::lock_guard lock(m_mutex);
    list.push_back(std::move(entry));
    while (list.size() > m_options.historyLimit) {
        list.pop_front();
    }
}

std::string Host::HandleChannelCall(const std::string& envelope) {
    ChannelCall call = ChannelCall::Parse(envelope);
    const ChannelModule* module = nullptr;
    switch (call.module) {
        case kModuleAds:
            module = m_ads.get();
            break;
        case kModuleStats:
            module = m_stats.get();
            break;
        case kModuleAuth:
            module = m_auth.get();
            break;
        case kModuleCommon:
            module = m_common.get();
            break;
        default:
            break;
    }
    ObservedCall seen{call.module, call.method, Json(call.params), {}, {}};
    try {
        if (!module) {
            call.Fail("no such module");
        }
        seen.answer = module->Handle(call);
    } catch (const std::exception& e) {
        seen.error = e.what();
        Remember(m_calls, std::move(seen));
        throw;
    }
    std::string answer = seen.answer;
    Remember(m_calls, std::move(seen));
    return answer;
}

void Host::OnChannelSet() {
    {
        std::lock_guard lock(m_mutex);
        if (m_channelSet) {
            return;
        }
        m_channelSet = true;
    }
    for (const PushMessage& push : m_profile.pushMessages) {
        m_scheduler.After(push.delay, "push", [this, push] { m_stats->SendPush(push.title, push.content); });
    }
}

void Host::SendReport(int module, const std::string& method, const std::vector<Json>& params) {
    std::string json = BuildReport(module, method, params);
    bool delivered = HostChannelHelper::Shared()->Deliver(json);
    Remember(m_reports, SentReport{std::move(json), delivered});
}

void Host::SendPush(const std::string& title, const std::string& content) {
    m_scheduler.After(0, "push", [this, title, content] { m_stats->SendPush(title, content); });
}

std::vector<ObservedCall> Host::Calls() const {
    std::lock_guard lock(m_mutex);
    return {m_calls.begin(), m_calls.end()};
}

std::vector<SentReport> Host::Reports() const {
    std::lock_guard lock(m_mutex);
    return {m_reports.begin(), m_reports.end()};
}

void Host::ClearHistory() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
    m_reports.clear();
}

std::string Host::UserId() const {
    return m_common->UserId();
}

std::optional<double> Host::ServerTime() const {
    return m_common->ServerTime();
}

std::string Host::SdkUserId() const {
    std::lock_guard lock(m_mutex);
    return m_sdkUserId;
}

void Host::SetSdkUserId(const std::string& id) {
    std::lock_guard lock(m_mutex);
    m_sdkUserId = id;
}

}  // namespace DeviceHost
