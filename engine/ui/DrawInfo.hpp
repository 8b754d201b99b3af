#pragma once

#include "engine/render/PixelRect.hpp"
#include "engine/scene/Affine2D.hpp"

namespace Engine {

// How one graphic lands in the frame for one draw.
struct DrawInfo {
    Affine2D localToFrame;          // graphic local space -> frame pixels (y down)
    Affine2D localToWorld;          // graphic local space -> world
    Affine2D localToCanvas;         // graphic local space -> its canvas's rect space
    float canvasPixelsPerUnit = 1;  // frame pixels per unit of its canvas at rest (scale factor)
    float alpha = 1;                // canvas groups above it, multiplied
    int frameWidth = 0;
    int frameHeight = 0;
};

}  // namespace Engine
