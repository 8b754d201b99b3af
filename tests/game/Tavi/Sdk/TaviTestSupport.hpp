#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Java.hpp"
#include "engine/platform/JavaInstance.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Tavi/Sdk/AdsHelper.hpp"
#include "game/Tavi/Sdk/IAdListener.hpp"
#include "game/Tavi/Sdk/NativeSdkManager.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "game/Tavi/Sdk/SupportHelper.hpp"
#include "tests/support/TestWorld.hpp"

namespace TaviTesting {

using Json = nlohmann::ordered_json;

// One call that went through the recorder to the native side.
struct NativeCall {
    std::string method;
    Engine::JavaArgs args;
};

// Stands between the adapter and the device host's native SDK manager: every call is
// recorded with its arguments and then handed to the real manager, whose answer (or
// exception) comes back unchanged.
class RecordingNativeManager final : public Engine::JavaInstance {
public:
    RecordingNativeManager() : Engine::JavaInstance(Tavi::Sdk::NativeSdkNames::kManagerClass) {}

    Engine::JavaValue Invoke(const std::string& method, const Engine::JavaArgs& args) override {
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back({method, args});
        }
        return Tavi::Sdk::GetNativeSdkManager().CallRaw(method, args);
    }
    std::vector<NativeCall> Calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<NativeCall> m_calls;
};

// Every call of an ad listener as "Action:placement" ("Error:ad_int:10:ad not ready").
class RecordingAdListener : public Tavi::Sdk::IAdListener {
public:
    void Ready(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Ready:" + u.name); }
    void Shown(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Shown:" + u.name); }
    void Opened(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Opened:" + u.name); }
    void Clicked(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Clicked:" + u.name); }
    void Closed(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Closed:" + u.name); }
    void Error(const Tavi::Sdk::AdUnit& u, int code, const std::string& message) override {
        calls.push_back("Error:" + u.name + ":" + std::to_string(code) + ":" + message);
    }
    void Rewared(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Rewared:" + u.name); }
    void Playended(const Tavi::Sdk::AdUnit& u) override { calls.push_back("Playended:" + u.name); }

    std::vector<std::string> calls;  // main thread only
};

// Empties the adapter's static queues and unit list, which live for the process.
inline void ClearStaticState() {
    Tavi::Sdk::AdsHelper::ads.Clear();
    Tavi::Sdk::AdsHelper::callDelegate.Clear();
    Tavi::Sdk::SupportHelper::messageCallQueue.Clear();
    Tavi::Sdk::SupportHelper::messageCallDelegate.Clear();
}

// The game's engine with the real device host, and the adapter's SdkManager in a scene.
class TaviSdkTest : public ::testing::Test {
protected:
    TaviSdkTest() { ClearStaticState(); }
    ~TaviSdkTest() override { ClearStaticState(); }

    // A scene object carrying the adapter, as a scene would bring it.
    Tavi::Sdk::SdkManager& CreateSdkManager() {
        return *Engine::SceneObject::Create("TaviSdk")->AddComponent<Tavi::Sdk::SdkManager>();
    }
    // The adapter on its Android managers, talking to the device host through the recorder.
    Tavi::Sdk::SdkManager& CreateAndroidSdkManager() {
        Tavi::Sdk::SdkManager& manager = CreateSdkManager();
        manager.UseAndroidManagers(Engine::JavaObject(recorder));
        return manager;
    }
    // The lines of the device's analytics.jsonl so far.
    std::vector<Json> Analytics() const {
        std::vector<Json> lines;
        std::ifstream in(world.DataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) {
                lines.push_back(Json::parse(line));
            }
        }
        return lines;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<RecordingNativeManager> recorder = std::make_shared<RecordingNativeManager>();
};

}  // namespace TaviTesting
