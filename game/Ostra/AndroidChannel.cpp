/*
 * Carries JSON text between the game and a Java helper in both directions. CallAndroid asks the
 * helper and returns its answer directly, with no need for a connected listener, while reports
 * enter through ChannelAdapter::call and go on to the component's AndroidCall. The helper and the
 * adapter are static, so all channel components share one connection. A lock and a count of
 * running reports let a component disconnect before it is destroyed.
 */
#include "game/Ostra/AndroidChannel.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Java.hpp"

namespace Ostra {
namespace {

bool OnAndroid() {
    return Engine::Application::platform() == Engine::RuntimePlatform::Android;
}

}  // namespace

AndroidChannel::ChannelAdapter::ChannelAdapter(ChannelListener* listener)
    : Engine::JavaProxy(kInterfaceName), m_listener(listener) {
    Method("call", [this](const Engine::JavaArgs& args) {
        call(Engine::JavaArg<std::string>(args, 0, "call"));
        return Engine::JavaValue();
    });
}

void AndroidChannel::ChannelAdapter::call(const std::string& json) {
    ChannelListener* listener = nullptr;
    {
        // Reading the listener and raising the count under one lock leaves Detach two cases: it
        // cleared the pointer first and this report stops, or it sees the count and waits. The
        // lock is released before the handler runs, so reports from several threads can overlap.
        std::lock_guard lock(m_mutex);
        if (m_listener == nullptr) {
            return;  // the component is gone; the native side may still hold us
        }
        listener = m_listener;
        ++m_running;
    }
    try {
        listener->AndroidCall(json);
    } catch (...) {
        // Nothing may escape into the native side's thread.
        Engine::Log::Error("[Ostra] a report could not be handled");
    }
    std::lock_guard lock(m_mutex);
    // With two reports running, the first to end takes the count from 2 to 1 and wakes nobody; the
    // second reaches 0 and releases Detach.
    if (--m_running == 0) {
        m_idle.notify_all();
    }
}

void AndroidChannel::ChannelAdapter::Detach() {
    std::unique_lock lock(m_mutex);
    // Cleared before the wait, so that no new report can raise the count. Called from inside a
    // report, the wait would never end, because that report's own count stays in m_running.
    m_listener = nullptr;
    m_idle.wait(lock, [this] { return m_running == 0; });
}

bool AndroidChannel::ChannelAdapter::ListensTo(const ChannelListener* listener) {
    std::lock_guard lock(m_mutex);
    return m_listener == listener;
}

Engine::JavaObject AndroidChannel::getAndroidChannel() {
    if (!OnAndroid()) {
        return {};
    }
    if (mAndroidChannel.IsNull()) {
        try {
            mAndroidChannel =
                Engine::JavaClass(kHelperClass)
                    .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
        } catch (const Engine::JavaException& e) {
            Engine::Log::Error(std::string("[Ostra] the channel helper is not available: ") + e.what());
        }
    }
    return mAndroidChannel;
}

void AndroidChannel::connectionAndroidChannel() {
    // The adapter is shared, so a second component does not replace a connected first one.
    if (!OnAndroid() || channelAdapter) {
        return;
    }
    Engine::JavaObject helper = getAndroidChannel();
    if (helper.IsNull()) {
        return;
    }
    auto adapter = std::make_shared<ChannelAdapter>(this);
    try {
        helper.Call("setChannel", Engine::JavaObject(adapter));
        // Stored only after setChannel succeeded; after an exception it stays empty and a later
        // call can try again.
        channelAdapter = std::move(adapter);
    } catch (const Engine::JavaException& e) {
        Engine::Log::Error(std::string("[Ostra] the channel could not be connected: ") + e.what());
    }
}

std::optional<std::string> AndroidChannel::CallAndroid(const std::string& json) {
    Engine::JavaObject helper = getAndroidChannel();
    if (helper.IsNull()) {
        return std::nullopt;
    }
    const Engine::JavaValue answer = helper.CallRaw("onHostCall", {Engine::JavaValue(json)});
    if (answer.IsNull()) {
        return std::nullopt;
    }
    return Engine::JavaResultAs<std::string>(answer, "onHostCall");
}

void AndroidChannel::ResetForTests() {
    if (channelAdapter) {
        channelAdapter->Detach();
        channelAdapter.reset();
    }
    mAndroidChannel = Engine::JavaObject();
}

void AndroidChannel::OnDestroy() {
    // The shared adapter may serve another component, whose channel must survive the end of this
    // one.
    if (channelAdapter && channelAdapter->ListensTo(this)) {
        channelAdapter->Detach();
        channelAdapter.reset();  // a later channel component connects anew
    }
}

}  // namespace Ostra
