#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Java.hpp"
#include "engine/platform/JavaInstance.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace ChannelTesting {

using Json = nlohmann::ordered_json;

// A native helper played by the test: it records every request text, answers by method
// name, and sends reports to the game's listener from a thread of its own, as the
// native side does. One object for the process, like the Java singleton.
class TestHelper final : public Engine::JavaInstance {
public:
    static std::shared_ptr<TestHelper> Shared() {
        static auto helper = std::make_shared<TestHelper>();
        return helper;
    }

    TestHelper() : Engine::JavaInstance(Ostra::AndroidChannel::kHelperClass) {
        Method("setChannel", [this](const Engine::JavaArgs& args) {
            std::lock_guard lock(m_mutex);
            m_listener = Engine::JavaArg<Engine::JavaObject>(args, 0, "setChannel");
            return Engine::JavaValue();
        });
        Method("onHostCall", [this](const Engine::JavaArgs& args) {
            const std::string text = Engine::JavaArg<std::string>(args, 0, "onHostCall");
            const std::string method = Json::parse(text)["module_call_method_data"]["method_name"];
            std::lock_guard lock(m_mutex);
            m_requests.push_back(text);
            if (m_failing.count(method) != 0) {
                throw Engine::JavaException(Engine::JavaException::kRuntime, "native side failed");
            }
            const auto it = m_answers.find(method);
            return it == m_answers.end() ? Engine::JavaValue() : it->second;
        });
    }

    void Reset() {
        std::lock_guard lock(m_mutex);
        m_requests.clear();
        m_answers.clear();
        m_failing.clear();
        m_listener = Engine::JavaObject();
    }
    void Answer(const std::string& method, Engine::JavaValue answer) {
        std::lock_guard lock(m_mutex);
        m_answers[method] = std::move(answer);
    }
    void Fail(const std::string& method) {
        std::lock_guard lock(m_mutex);
        m_failing[method] = true;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::string> RequestsOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const std::string& text : Requests()) {
            if (Json::parse(text)["module_call_method_data"]["method_name"] == method) {
                out.push_back(text);
            }
        }
        return out;
    }
    bool HasListener() const {
        std::lock_guard lock(m_mutex);
        return !m_listener.IsNull();
    }

    // Calls the listener's "call" with the report on a new thread and waits for it to
    // return; the id of that thread.
    std::thread::id Report(const std::string& json) {
        Engine::JavaObject listener;
        {
            std::lock_guard lock(m_mutex);
            listener = m_listener;
        }
        std::thread::id reporter;
        std::thread thread([&] {
            reporter = std::this_thread::get_id();
            if (!listener.IsNull()) {
                listener.Call("call", json);
            }
        });
        thread.join();
        return reporter;
    }

private:
    mutable std::mutex m_mutex;
    Engine::JavaObject m_listener;
    std::vector<std::string> m_requests;
    std::map<std::string, Engine::JavaValue> m_answers;
    std::map<std::string, bool> m_failing;
};

// The helper's class: getInstance(activity) answers the shared helper.
class TestHelperClass final : public Engine::JavaHostClass {
public:
    TestHelperClass() : Engine::JavaHostClass(Ostra::AndroidChannel::kHelperClass) {
        Method("getInstance",
               [](const Engine::JavaArgs&) { return Engine::JavaValue(TestHelper::Shared()); });
    }
};

// A fresh start of the channel: empty scenes on a manual clock, the Android platform,
// no helper cached and no channel connected.
inline void FreshChannelStart() {
    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    Engine::SceneManager::ResetForTests();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Ostra::AndroidChannel::ResetForTests();
}

inline Ostra::OstraSDK& CreateSdk() {
    return *Engine::SceneObject::Create("SDKBridge")->AddComponent<Ostra::OstraSDK>();
}

// A fresh start with the test helper installed; everything torn down again so that the
// next test starts fresh.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshChannelStart();
        helper->Reset();
        Engine::Java::RegisterClass(helperClass);
    }
    void TearDown() override {
        Engine::SceneManager::ResetForTests();
        Ostra::AndroidChannel::ResetForTests();
        Engine::Java::UnregisterClass(helperClass);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    }

    static Ostra::OstraSDK& CreateSdk() { return ChannelTesting::CreateSdk(); }

    std::shared_ptr<TestHelper> helper = TestHelper::Shared();
    std::shared_ptr<TestHelperClass> helperClass = std::make_shared<TestHelperClass>();
};

}  // namespace ChannelTesting
