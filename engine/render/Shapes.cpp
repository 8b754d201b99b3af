#include "engine/render/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "engine/render/Texture2D.hpp"

namespace Engine {

namespace {

constexpr uint64_t kPixelBudget = 24ull * 1024 * 1024;  // ~96 MB of masks at most

struct Key {
    ShapeKind kind;
    int w, h, radiusQ, strokeQ;  // radius and stroke in quarter pixels
    friend bool operator<(const Key& a, const Key& b) {
        return std::tie(a.kind, a.w, a.h, a.radiusQ, a.strokeQ) <
               std::tie(b.kind, b.w, b.h, b.radiusQ, b.strokeQ);
    }
};

struct Cache {
    std::list<std::pair<Key, std::shared_ptr<Texture2D>>> lru;  // most recent first
    std::map<Key, decltype(lru)::iterator> index;
    ShapeCacheStats stats;
};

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
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (outline) {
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
    widthPx = std::clamp(widthPx, 1, 8192);
    heightPx = std::clamp(heightPx, 1, 8192);
    const Key key{kind, widthPx, heightPx, static_cast<int>(std::lround(radiusPx * 4)),
                  static_cast<int>(std::lround(strokePx * 4))};
    Cache& cache = TheCache();
    if (auto it = cache.index.find(key); it != cache.index.end()) {
        ++cache.stats.hits;
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second);
        return it->second->second;
    }
    ++cache.stats.misses;
    auto texture = RasterizeShape(kind, widthPx, heightPx, static_cast<float>(key.radiusQ) / 4.0f,
                                  static_cast<float>(key.strokeQ) / 4.0f);
    cache.lru.emplace_front(key, texture);
    cache.index[key] = cache.lru.begin();
    cache.stats.pixels += static_cast<uint64_t>(widthPx) * static_cast<uint64_t>(heightPx);
    while (cache.stats.pixels > kPixelBudget && cache.lru.size() > 1) {
        auto& [oldKey, oldTexture] = cache.lru.back();
        cache.stats.pixels -=
            static_cast<uint64_t>(oldTexture->width()) * static_cast<uint64_t>(oldTexture->height());
        cache.index.erase(oldKey);
        cache.lru.pop_back();
    }
    return texture;
}

ShapeCacheStats GetShapeCacheStats() {
    return TheCache().stats;
}

void ClearShapeCache() {
    Cache& cache = TheCache();
    cache.lru.clear();
    cache.index.clear();
    cache.stats = {};
}

}  // namespace Engine
