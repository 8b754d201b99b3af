#include "game/Movie/WithdrawCountdown.hpp"

#include <algorithm>

#include "engine/core/Format.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Movie {

std::string WithdrawCountdown::TimeText(int32_t totalSec) {
    return Engine::Format("{0:D2}:{1:D2}", totalSec / 60, totalSec % 60);
}

float WithdrawCountdown::ElapsedWidth(int32_t totalSec) {
    return static_cast<float>(kWindowSeconds - totalSec) / static_cast<float>(kWindowSeconds) * kBarWidth;
}

void WithdrawCountdown::SetBarWidth(const Engine::Ref<Engine::Image>& bar, float width) {
    Engine::Image* image = bar.Get();
    if (image == nullptr) {
        return;
    }
    if (auto* rect = image->rectTransform()) {
        // A count outside the window draws an empty or a full bar, never a negative width.
        rect->SetSizeDelta({std::clamp(width, 0.0f, kBarWidth), rect->sizeDelta().y});
    }
}

}  // namespace Movie
