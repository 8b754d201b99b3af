#pragma once

#include <atomic>
#include <vector>

#include "device/AdOverlay.hpp"
#include "engine/render/RenderTarget.hpp"

namespace AppTest {

// A frame in memory, filled with one colour, to draw into and read back.
struct Frame {
    Frame(int width, int height, Engine::Pixel fill)
        : pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill),
          target(pixels.data(), width, height) {}
    Engine::Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * target.stride + x]; }

    std::vector<Engine::Pixel> pixels;
    Engine::RenderTarget target;
};

// AdControls that count what the player did.
struct CountingControls final : DeviceHost::AdControls {
    bool Click() override {
        ++clicks;
        return true;
    }
    bool Close() override {
        ++closes;
        return true;
    }
    std::atomic<int> clicks{0};
    std::atomic<int> closes{0};
};

}  // namespace AppTest
