/*
 * Gives the asset tests a common fixture and a component to bind data to. SetUp points the engine
 * at a fresh temporary folder, resets shared engine state and starts collecting warnings and
 * errors; TearDown undoes the folder and listener and resets again. In between, a test writes
 * files, starts a load, steps frames by hand through Step or Await, and checks the result or the
 * collected messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/assets/TextAsset.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/task/TaskScheduler.hpp"

namespace AssetTests {

// Files give these values by name, using the strings registered in RegisterTestComponents.
enum class Shape { Box, Circle };

// A component with one field of every kind the files bind.
class Widget : public Engine::Behaviour {
public:
    bool flag = false;
    int32_t count = 0;
    float ratio = 0.0f;
    std::string text;
    Shape shape = Shape::Box;
    Engine::Vector2 offset;
    Engine::Vector3 point;
    Engine::Color tint{1, 1, 1, 1};
    // Files write object and component references as paths, which the reader resolves to objects
    // in the tree it builds.
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Widget> buddy;
    std::vector<Engine::Ref<Engine::SceneObject>> targets;
    std::vector<int32_t> numbers;
    // Files give an address here. The shared pointer keeps the loaded text alive as long as the
    // widget.
    std::shared_ptr<Engine::TextAsset> notes;
};

// Runs in every SetUp, so registering the same names again has to be harmless. A field added to
// Widget needs a line here too, or files that use it are rejected with "no field".
inline void RegisterTestComponents() {
    auto& r = Engine::ComponentRegistry::Instance();
    r.RegisterEnum<Shape>({{"Box", Shape::Box}, {"Circle", Shape::Circle}});
    r.Register<Widget>("Tests.Widget")
        .Field("flag", &Widget::flag)
        .Field("count", &Widget::count)
        .Field("ratio", &Widget::ratio)
        .Field("text", &Widget::text)
        .Field("shape", &Widget::shape)
        .Field("offset", &Widget::offset)
        .Field("point", &Widget::point)
        .Field("tint", &Widget::tint)
        .Field("target", &Widget::target)
        .Field("buddy", &Widget::buddy)
        .Field("targets", &Widget::targets)
        .Field("numbers", &Widget::numbers)
        .Field("notes", &Widget::notes);
}

// Each test gets its own asset root in a fresh temporary folder, a manual clock and
// empty scenes, and keeps the error and warning lines logged meanwhile.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::ResetForTests();
        Engine::AddressLoader::ResetForTests();
        RegisterTestComponents();
        std::random_device rd;
        // Two random numbers make a clash between test processes running side by side unlikely.
        root = std::filesystem::temp_directory_path() /
               ("mq-assets-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root);
        // Has to be read before SetRoot replaces it, because TearDown puts it back.
        previousRoot = Engine::AssetPaths::Root();
        Engine::AssetPaths::SetRoot(root);
        // The listener captures the fixture, so it must be disconnected before the fixture is
        // destroyed.
        logConnection = Engine::Log::AddListener([this](const Engine::LogMessage& m) {
            if (m.type != Engine::LogType::Log) {
                problems.push_back(m.message);
            }
        });
    }
    void TearDown() override {
        // Comes first so that nothing logged by the resets below reaches the collected messages.
        logConnection.Disconnect();
        Engine::AddressLoader::ResetForTests();
        Engine::SceneManager::ResetForTests();
        Engine::TaskScheduler::ResetForTests();
        Engine::AssetPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& address, const std::string& text) {
        const auto file = root / address;
        std::filesystem::create_directories(file.parent_path());
        // Opening the stream empties an existing file, so a test can write the same address twice
        // to change its content.
        std::ofstream(file, std::ios::binary) << text;
    }
    // The template file of a page path ("Common/Prefab/Card") holding `rootObject`.
    void WriteTemplate(const std::string& pagePath, const std::string& rootObject) {
        // "Common/Prefab/Card" becomes Assets/AddressablesAssets/Common/Prefab/Card.prefab under
        // the root.
        Write(Engine::AssetPaths::FullAddress(pagePath) + ".prefab",
              R"({"format": "template", "version": 1, "root": )" + rootObject + "}");
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
    }
    // Steps frames until the task ends (at most `maxFrames`) and returns its result.
    template <class T>
    static T Await(Engine::Task<T>& task, int maxFrames = 10) {
        // The task is checked before each step, so one that has already ended costs no frame, and
        // the limit keeps a stuck load from hanging the test run.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            Step();
        }
        EXPECT_TRUE(task.IsCompleted()) << "the task did not end within " << maxFrames << " frames";
        if constexpr (!std::is_void_v<T>) {
            // A faulted or cancelled task gives an empty value instead of throwing, so callers
            // that care must ask the task how it ended.
            return task.IsCompletedSuccessfully() ? task.Result() : T{};
        }
    }
    bool Logged(const std::string& fragment) const {
        // Searches everything collected since SetUp, so a match may stem from an earlier step of
        // the same test.
        for (const auto& p : problems) {
            if (p.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path root;
    std::filesystem::path previousRoot;
    std::vector<std::string> problems;
    Engine::Connection logConnection;
};

}  // namespace AssetTests
