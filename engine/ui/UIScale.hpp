#pragma once

#include "engine/ui/DrawInfo.hpp"

namespace Engine {

// The scale at which to rasterise a graphic's text or shape: the canvas's pixels per
// unit times the graphic's own scale relative to the canvas, rounded to eighths, so that
// a scale animation re-rasterises a handful of times instead of every frame, and a
// graphic at rest is drawn one texel per pixel.
struct UIScale {
    float rasterScale = 1;  // frame pixels per local unit to rasterise at
    bool exact = false;     // rasterScale is the on-screen scale (no resampling needed)
};

UIScale MeasureUIScale(const DrawInfo& info);

}  // namespace Engine
