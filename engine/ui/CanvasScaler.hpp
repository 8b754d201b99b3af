#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Engine {

// Sets its canvas's scale factor from the screen size.
class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : uint8_t {
        MatchWidthOrHeight,  // blend of width and height ratios (log scale) by matchWidthOrHeight
        Expand,              // the whole reference area stays visible: the smaller ratio
        Shrink,              // the reference area fills the screen: the larger ratio
    };

    CanvasScaler();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float scaleFactor = 1.0f;         // for ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of this size.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    // Applies the factor to the canvas on the same object.
    void Apply(int screenWidth, int screenHeight);
};

}  // namespace Engine
