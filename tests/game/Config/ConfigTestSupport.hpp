#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/task/Task.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace ConfigTests {

// Table files in a streaming-assets folder of their own (with a space and Chinese in its
// name, as a player's folder may have), the frame loop on a manual clock, the player's
// cash at 0 and the log kept.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        previousStreamingAssets = Engine::Application::streamingAssetsPath();
        streamingAssets = dir.path() / "流 assets";
        std::filesystem::create_directories(streamingAssets / "Cfg");
        Engine::Application::SetStreamingAssetsPath(streamingAssets.string());
        logConnection =
            Engine::Log::AddListener([this](const Engine::LogMessage& m) { logged.push_back(m); });
        Movie::Data::PlayerData::Instance().Cash().SetValue(0);
    }
    void TearDown() override {
        logConnection.Disconnect();
        Movie::Data::PlayerData::Instance().Cash().SetValue(0);
        Engine::TaskScheduler::ResetForTests();
        Engine::Application::SetStreamingAssetsPath(previousStreamingAssets);
    }

    void WriteTable(const std::string& name, const std::string& text) {
        std::ofstream(streamingAssets / "Cfg" / (name + ".json"), std::ios::binary) << text;
    }
    // Frames until the task ends; its error, if any, is rethrown.
    template <class T>
    static void Await(Engine::Task<T>& task, int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
        ASSERT_TRUE(task.IsCompleted()) << "the task did not end within " << maxFrames << " frames";
        if (std::exception_ptr error = task.Exception()) {
            std::rethrow_exception(error);
        }
    }
    bool Logged(Engine::LogType type, const std::string& fragment) const {
        for (const Engine::LogMessage& m : logged) {
            if (m.type == type && m.message.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    PlayerPrefsTest::TempDir dir;
    std::filesystem::path streamingAssets;
    std::string previousStreamingAssets;
    Engine::Connection logConnection;
    std::vector<Engine::LogMessage> logged;
};

}  // namespace ConfigTests
