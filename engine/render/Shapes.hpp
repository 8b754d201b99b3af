#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class Texture2D;

// Procedural picture shapes for images (no art needed): a rounded rectangle (radius 0 is
// a plain rectangle) and a circle (a rounded rectangle whose radius is half the shorter
// side: a disc in a square, a pill otherwise). A stroke width above 0 draws only the
// outline band inside the edge.
enum class ShapeKind : uint8_t { None, Rectangle, RoundedRectangle, Circle };

struct ShapeCacheStats {
    uint64_t hits = 0;
    uint64_t misses = 0;
    uint64_t pixels = 0;  // pixels held by cached textures
};

// A white coverage mask of the shape at an exact pixel size, with anti-aliased edges
// (signed distance, one pixel wide). Tinting (colour, gradient) happens when drawing.
// Results are cached by size and parameters, so a shape drawn every frame is
// rasterised once; the cache drops least-recently-used masks past its pixel budget,
// and masks that no frame drew for a while (see EndShapeCacheFrame).
std::shared_ptr<Texture2D> ShapeTexture(ShapeKind kind, int widthPx, int heightPx, float radiusPx,
                                        float strokePx);
// The mask without the cache (tests).
std::shared_ptr<Texture2D> RasterizeShape(ShapeKind kind, int widthPx, int heightPx, float radiusPx,
                                          float strokePx);

// Whoever draws frames calls this after each one: masks that recent frames did not
// draw are released (a size animation would otherwise keep one mask per frame).
void EndShapeCacheFrame();

ShapeCacheStats GetShapeCacheStats();
void ClearShapeCache();

}  // namespace Engine
