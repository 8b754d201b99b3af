/*
 * Supplies the shared tools of the scene tests: a component that logs its lifecycle hooks, and a
 * fixture that resets the engine around each test and runs frames. Recorders share one static
 * journal, so entries from different objects keep their relative order. SetUp() must empty it
 * between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/SceneManager.hpp"

namespace SceneTests {

// Writes "<object name>.<Hook>" for every lifecycle call into one journal.
class Recorder : public Engine::Behaviour {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The copy also keeps the closure alive if the handler destroys this recorder.
        if (auto fn = onUpdate) {  // a copy: the handler may replace itself
            fn(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        // Written before the handler runs, so hooks triggered by a nested destruction appear after
        // this entry.
        Note("OnDestroy");
        if (auto fn = onDestroy) {
            fn(*this);
        }
    }

private:
    void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

// Every test starts from empty scenes on a manual clock and leaves nothing behind.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh manual clock makes time independent of how fast the test runs.
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::ResetForTests();
        // Done last, so entries written by objects torn down in the reset are dropped as well.
        Recorder::Journal().clear();
    }
    void TearDown() override { Engine::SceneManager::ResetForTests(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::Instance().Step(1.0 / 60.0);
        }
    }
};

}  // namespace SceneTests
