#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Image.hpp"

namespace Movie {

// What the withdraw-chance countdowns share: the window of a chance, the "MM:SS" text and
// the width of their progress bars.
struct WithdrawCountdown {
    static constexpr int32_t kWindowSeconds = 600;
    // The full width of every chance bar, in layout units.
    static constexpr float kBarWidth = 404.86f;

    // "{0:D2}:{1:D2}" of the minutes and seconds left.
    static std::string TimeText(int32_t totalSec);
    // (600 - totalSec) / 600 of the full width, in single precision.
    static float ElapsedWidth(int32_t totalSec);
    // Sets the bar's width and keeps its height; an empty bar is left alone.
    static void SetBarWidth(const Engine::Ref<Engine::Image>& bar, float width);
    // The countdown loop of a chance entry (WithdrawCountdownLoop.hpp).
    template <class Entry>
    static Engine::Task<> Tick(Engine::Ref<Entry> self, uint64_t loop);
};

}  // namespace Movie
