/*
 * Gives tween tests a frame-driven base that drops tween state after each test, plus a float that
 * counts its writes.
 */
#pragma once

#include "engine/tween/Tween.hpp"
#include "tests/engine/task/FrameFixture.hpp"

namespace Engine::Testing {

class TweenFixture : public FrameFixture {
protected:
    void TearDown() override {
        Tween::ResetForTests();
        FrameFixture::TearDown();
    }
    // A float the tweens drive, with its getter and setter.
    struct Value {
        float v = 0.0f;
        int writes = 0;
        // Both functions capture this, so a Value must stay where it is while a tween uses them.
        std::function<float()> Get() {
            return [this] { return v; };
        }
        std::function<void(float)> Set() {
            return [this](float x) {
                v = x;
                ++writes;
            };
        }
    };
};

}  // namespace Engine::Testing
