#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/JavaProxy.hpp"
#include "engine/platform/JavaValue.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Ostra {

// The game side of the channel's report direction: one JSON text per report.
class ChannelListener {
public:
    virtual ~ChannelListener() = default;
    virtual void AndroidCall(const std::string& json) = 0;
};

// A scene component that owns the string channel to the native helper: requests go out
// through the helper's onHostCall, reports come back through a ChannelAdapter the
// helper holds. Outgoing calls are made on the main thread; reports arrive on the
// native side's threads and are handled there.
class AndroidChannel : public Engine::Behaviour, public ChannelListener {
public:
    static constexpr const char* kHelperClass = "com.ostra.helper.channel.HostChannelHelper";

    // The Java object implementing com.ostra.helper.channel.ChannelListener. The native
    // side calls its "call" method from any of its threads; the adapter hands the text
    // to its listener until Detach.
    class ChannelAdapter final : public Engine::JavaProxy {
    public:
        static constexpr const char* kInterfaceName = "com.ostra.helper.channel.ChannelListener";

        explicit ChannelAdapter(ChannelListener* listener);
        void call(const std::string& json);
        // From here on no report reaches the listener; a report being handled on another
        // thread is waited for. Main thread, never from inside a report.
        void Detach();
        bool ListensTo(const ChannelListener* listener);

    private:
        std::mutex m_mutex;
        std::condition_variable m_idle;
        ChannelListener* m_listener;
        int m_running = 0;
    };

    // The helper, fetched once with the current activity through the static Java method
    // getInstance and cached; a null object off Android or when there is none (a failed
    // fetch is logged and tried again next time). Main thread.
    static Engine::JavaObject getAndroidChannel();
    // Hands this component to the helper as its channel listener, on Android and once.
    void connectionAndroidChannel();
    // Sends one request text; the helper's answer, or none off Android, without a helper
    // or when the helper answers null. A failing Java call throws Engine::JavaException.
    std::optional<std::string> CallAndroid(const std::string& json);

    // Forgets the cached helper and closes the channel, as at a fresh start: for tests
    // that install another native side in the same process. Main thread.
    static void ResetForTests();

    void AndroidCall(const std::string& json) override { OnReceiveAndroidCall(json); }
    virtual void OnReceiveAndroidCall(const std::string& json) = 0;

protected:
    // Stops the reports to this component when it goes.
    void OnDestroy() override;

    static inline Engine::JavaObject mAndroidChannel;
    static inline std::shared_ptr<ChannelAdapter> channelAdapter;
};

}  // namespace Ostra
