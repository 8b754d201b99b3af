#pragma once

#include <cstddef>

#include "engine/scene/fwd.hpp"

namespace Engine {

// Rebuilds auto layouts: element sizes children first, then rects parents first,
// horizontal before vertical. Changes mark their layout root dirty; the UI rebuilds
// dirty roots before LateUpdate ends and before drawing, or at once on request.
class LayoutRebuilder {
public:
    // Marks the layout that `rect` belongs to (the topmost enclosing layout group, or
    // the rect itself when it controls a layout) for rebuilding.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds the layout under `layoutRoot` now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Rebuilds every dirty layout (also ones whose children appeared, vanished, moved in
    // order or changed size since the last rebuild).
    static void RebuildDirty();
    static bool IsRebuilding();
    static size_t PendingCount();
};

}  // namespace Engine
