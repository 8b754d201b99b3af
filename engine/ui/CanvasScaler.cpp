/*
 * Derives one scale factor from the screen size and the chosen mode; Apply hands it to the root
 * canvas on the same object, whose UpdateRootRect then uses it.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace Engine {

CanvasScaler::CanvasScaler() {
    SetReceivesFrameCallbacks(false);
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // Guards the divisions and logarithms below, which need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    const float wr = static_cast<float>(screenWidth) / referenceResolution.x;
    const float hr = static_cast<float>(screenHeight) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Averaging logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t =
            // 0.5 give 1, where a plain average would give 1.25.
            return std::exp2(std::log2(wr) * (1.0f - t) + std::log2(hr) * t);
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply(int screenWidth, int screenHeight) {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas()) {
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor(screenWidth, screenHeight));
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace Engine
