#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.hpp"
#include "engine/scene/Affine2D.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/fwd.hpp"

namespace Engine {

class Canvas;
struct Pixel;
class Graphic;
struct RenderTarget;

// One graphic in draw order, with what its ancestors impose on it.
struct UIDrawItem {
    // Held weakly: a custom mesh or hit test run while the lists are walked may destroy
    // graphics further down the list.
    Ref<Graphic> graphic;
    PixelRect clip;            // frame pixels the graphic may touch
    float alpha = 1;           // canvas groups above, multiplied
    bool raycastable = false;  // a raycaster on one of its canvases
};

// A canvas that sorts on its own (a root canvas, or a nested one overriding sorting)
// with its graphics in hierarchy order.
struct UISortRoot {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;  // of its root canvas; nullptr: overlay
    int layer = 0;
    int order = 0;
    uint64_t serial = 0;
    Affine2D worldToFrame;          // world space -> frame pixels (y down)
    float canvasPixelsPerUnit = 1;  // frame pixels per unit of its canvas
    std::vector<UIDrawItem> items;
};

// Walks the enabled canvases into draw lists, back to front, and numbers every listed
// graphic's depth. The same lists serve drawing and hit testing.
std::vector<UISortRoot> CollectUIDrawLists(int frameWidth, int frameHeight);

// Draws the lists into a frame, clearing it to `clear` first when given.
//
// With `signature`, a digest of everything the frame would draw (the target, the clear
// colour, every mesh with its clip, texture and material stamps) is stored there; when
// `targetHoldsSignature` says the target still shows the frame that digest was taken of
// and the new digest is the same, nothing is drawn. Returns whether it drew.
bool DrawUI(const std::vector<UISortRoot>& roots, const RenderTarget& target, const Pixel* clear = nullptr,
            uint64_t* signature = nullptr, bool targetHoldsSignature = false);

}  // namespace Engine
