/*
 * Rasterises rounded boxes and circles into white textures whose alpha is the coverage, and keeps
 * the results in one process-wide cache. ShapeTexture looks a shape up by pixel size and quantised
 * radius and stroke, and rasterises on a miss. The cache pairs a list in order of use with a map
 * of iterators into it, so both must change together. Masks leave from the list's tail, either
 * when the pixel total passes the budget or when EndShapeCacheFrame finds them idle.
 */
#include "engine/render/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "engine/render/Texture2D.hpp"

namespace Engine {

namespace {

// About nine full 720 x 1280 screens of masks (32 MB) at most.
constexpr uint64_t kPixelBudget = 8ull * 1024 * 1024;
// A mask no frame drew for this many frames is off screen. Kept that long so that
// something hidden for a moment comes back without rasterising; not longer, because
// a shape whose size animates leaves a mask behind on every frame.
constexpr uint64_t kIdleFrames = 30;

// Quarter-pixel steps let nearly equal floats share a mask: radii 7.9 and 8.05 both give 32.
struct Key {
    ShapeKind kind;
    int w, h, radiusQ, strokeQ;  // radius and stroke in quarter pixels
    friend bool operator<(const Key& a, const Key& b) {
        return std::tie(a.kind, a.w, a.h, a.radiusQ, a.strokeQ) <
               std::tie(b.kind, b.w, b.h, b.radiusQ, b.strokeQ);
    }
};

struct Entry {
    Key key;
    std::shared_ptr<Texture2D> texture;
    uint64_t lastFrame = 0;  // the frame that last drew it
};

struct Cache {
    std::list<Entry> lru;  // most recent first
    // List iterators stay valid when splice moves a node, so a hit needs no update here.
    std::map<Key, std::list<Entry>::iterator> index;
    ShapeCacheStats stats;
    uint64_t frame = 0;
};

// Needs a non-empty list. The index entry goes before pop_back, because oldest refers into the
// node that pop_back destroys.
void DropOldest(Cache& cache) {
    const Entry& oldest = cache.lru.back();
    cache.stats.pixels -=
        static_cast<uint64_t>(oldest.texture->width()) * static_cast<uint64_t>(oldest.texture->height());
    cache.index.erase(oldest.key);
    cache.lru.pop_back();
}

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Signed distance (pixels, negative inside) from a pixel centre to the rounded box
// centred in the mask.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::abs(px) - (halfW - radius);
    const float qy = std::abs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root is the distance to the inner box, the min term the depth inside it, and taking off
    // radius rounds the corners. With half sizes of 10 and radius 4, the point (9, 0) has qx 3 and
    // qy -6, so the result is 3 + 0 - 4 = -1, one pixel inside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

std::shared_ptr<Texture2D> RasterizeShape(ShapeKind kind, int widthPx, int heightPx, float radiusPx,
                                          float strokePx) {
    widthPx = std::max(1, widthPx);
    heightPx = std::max(1, heightPx);
    auto texture = std::make_shared<Texture2D>(widthPx, heightPx);
    texture->name = "shape";
    texture->whiteMask = true;
    const float halfW = static_cast<float>(widthPx) * 0.5f;
    const float halfH = static_cast<float>(heightPx) * 0.5f;
    float radius = 0;
    if (kind == ShapeKind::Circle) {
        radius = std::min(halfW, halfH);
    } else if (kind == ShapeKind::RoundedRectangle) {
        radius = std::clamp(radiusPx, 0.0f, std::min(halfW, halfH));
    }
    const bool outline = strokePx > 0;
    Pixel* out = texture->MutableData();
    for (int y = 0; y < heightPx; ++y) {
        const float py = static_cast<float>(y) + 0.5f - halfH;
        for (int x = 0; x < widthPx; ++x) {
            const float px = static_cast<float>(x) + 0.5f - halfW;
            const float d = RoundedBoxDistance(px, py, halfW, halfH, radius);
            // A pixel centred on the edge is half covered; coverage fades from full to none as d
            // goes from -0.5 to 0.5.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (outline) {
                // The second ramp removes what lies deeper than the stroke: with strokePx 2, d =
                // -1 gives 1.5, clamped to 1, and d = -3 gives -0.5, clamped to 0.
                coverage *= std::clamp(0.5f + d + strokePx, 0.0f, 1.0f);
            }
            out[static_cast<long>(y) * widthPx + x] = {255, 255, 255,
                                                       static_cast<uint8_t>(coverage * 255.0f + 0.5f)};
        }
    }
    texture->Apply(false);
    return texture;
}

std::shared_ptr<Texture2D> ShapeTexture(ShapeKind kind, int widthPx, int heightPx, float radiusPx,
                                        float strokePx) {
    // Clamped before the key is made, so out-of-range sizes share the mask of the nearest valid
    // size.
    widthPx = std::clamp(widthPx, 1, 8192);
    heightPx = std::clamp(heightPx, 1, 8192);
    const Key key{kind, widthPx, heightPx, static_cast<int>(std::lround(radiusPx * 4)),
                  static_cast<int>(std::lround(strokePx * 4))};
    Cache& cache = TheCache();
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        ++cache.stats.hits;
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second);
        it->second->lastFrame = cache.frame;
        return it->second->texture;
    }
    ++cache.stats.misses;
    // Uses the quantised values, so the mask does not depend on which of the requests sharing a
    // key came first.
    auto texture = RasterizeShape(kind, widthPx, heightPx, static_cast<float>(key.radiusQ) / 4.0f,
                                  static_cast<float>(key.strokeQ) / 4.0f);
    cache.lru.push_front({key, texture, cache.frame});
    cache.index[key] = cache.lru.begin();
    cache.stats.pixels += static_cast<uint64_t>(widthPx) * static_cast<uint64_t>(heightPx);
    // The newest mask stays even when it alone passes the budget, as one of 8192 x 8192 does.
    while (cache.stats.pixels > kPixelBudget && cache.lru.size() > 1) {
        DropOldest(cache);
    }
    return texture;
}

void EndShapeCacheFrame() {
    Cache& cache = TheCache();
    ++cache.frame;
    // A hit moves its mask to the front with the current frame, so the list is also ordered by
    // lastFrame and the scan can stop at the first recent mask. One last drawn in frame 10 is
    // dropped when the counter reaches 41.
    while (!cache.lru.empty() && cache.lru.back().lastFrame + kIdleFrames < cache.frame) {
        DropOldest(cache);
    }
}

ShapeCacheStats GetShapeCacheStats() {
    return TheCache().stats;
}

// Textures that callers still hold stay alive through their shared_ptr.
void ClearShapeCache() {
    Cache& cache = TheCache();
    cache.lru.clear();
    cache.index.clear();
    cache.stats = {};
    cache.frame = 0;
}

}  // namespace Engine
