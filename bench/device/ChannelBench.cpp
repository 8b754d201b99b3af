// A channel call from the game's side to the device host and back, through the Java
// bridge (envelope text in, answer text out), and a report from the host to the
// game's listener.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "device/DeviceHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Java.hpp"
#include "engine/platform/JavaProxy.hpp"

namespace {

// Takes the listener's place with next to no work of its own: it adds up the length of each
// report's text and returns an empty value. The callback captures this, so the object has to stay
// where it was built; Device holds it through a shared_ptr.
class QuietListener : public Engine::JavaProxy {
public:
    QuietListener() : JavaProxy("com.ostra.helper.channel.ChannelListener") {
        Method("call", [this](const Engine::JavaArgs& args) {
            bytes += std::get<std::string>(args.at(0).Raw()).size();
            return Engine::JavaValue();
        });
    }
    size_t bytes = 0;
};

// One benchmark's device: a host installed on a temporary folder of its own, with the helper and
// the listener connected to it. The destructor uninstalls the host before deleting the folder, so
// host must not be used after that.
class Device {
public:
    Device() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mq-device-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own writable
        // buffer; afterwards pattern holds the real path.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp");
        }
        m_dir = pattern;
        // Keeps console logging out of the timings.
        Engine::Log::SetConsoleEnabled(false);
        host = &DeviceHost::Install(m_dir);
        helper = Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
                     .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
        helper.Call("setChannel", Engine::JavaObject(listener));
    }
    ~Device() {
        DeviceHost::Uninstall();
        std::filesystem::remove_all(m_dir);
    }
    DeviceHost::Host* host = nullptr;
    Engine::JavaObject helper;
    // Member initialisers run before the constructor's body, so the listener exists by the time
    // setChannel receives it.
    std::shared_ptr<QuietListener> listener = std::make_shared<QuietListener>();

private:
    std::filesystem::path m_dir;
};

// The device is built before the loop, so its set-up is not timed. Each pass sends the same
// envelope, and DoNotOptimize keeps the answer from being discarded as unused.
void RoundTrip(benchmark::State& state, const std::string& envelope) {
    Device device;
    for (auto _ : state) {
        benchmark::DoNotOptimize(device.helper.Call<std::string>("onHostCall", envelope));
    }
}

void BM_ChannelRoundTripGetChannel(benchmark::State& state) {
    RoundTrip(state, R"({"module_name":3,"module_call_method_data":{"method_name":"getChannel"}})");
}
BENCHMARK(BM_ChannelRoundTripGetChannel);

void BM_ChannelRoundTripIsRewardedVideoReady(benchmark::State& state) {
    RoundTrip(
        state,
        R"({"module_name":0,"module_call_method_data":{"method_name":"isRewardedVideoReady","method_params0":"ad_common"}})");
}
BENCHMARK(BM_ChannelRoundTripIsRewardedVideoReady);

void BM_ChannelRoundTripGetRemoteConfig(benchmark::State& state) {
    // The two adjacent literals join into a single envelope.
    RoundTrip(state, R"({"module_name":1,"module_call_method_data":{"method_name":"getRemoteConfig",)"
                     R"("method_params0":"ad_type","method_params1":"1"}})");
}
BENCHMARK(BM_ChannelRoundTripGetRemoteConfig);

// Includes one appended, flushed line of analytics.jsonl.
void BM_ChannelRoundTripLogEvent(benchmark::State& state) {
    // Unlike the calls above, the second parameter here is a nested JSON object rather than text.
    RoundTrip(
        state,
        R"({"module_name":1,"module_call_method_data":{"method_name":"logEvent",)"
        R"("method_params0":"af_ad_view","method_params1":{"af_adrev_ad_type":"ad_common","af_currency":"CNY"}}})");
}
BENCHMARK(BM_ChannelRoundTripLogEvent);

// An ad report built and handed to the listener on the calling thread.
void BM_ChannelReportToListener(benchmark::State& state) {
    Device device;
    for (auto _ : state) {
        device.host->SendReport(0, "ready", {2, "ad_common", ""});
    }
    // Reading the total once after the loop makes the listener's additions count as used.
    benchmark::DoNotOptimize(device.listener->bytes);
}
BENCHMARK(BM_ChannelReportToListener);

}  // namespace
