#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/render/TextLayout.hpp"
#include "engine/render/TextSettings.hpp"

namespace Engine {

class Texture2D;

// A text drawn into a texture: the texture holds the glyphs in their colours with
// straight alpha; its top-left pixel sits `offsetX`, `offsetY` pixels from the text
// rectangle's top-left. No texture when nothing is visible.
struct TextImage {
    std::shared_ptr<Texture2D> texture;
    int offsetX = 0;
    int offsetY = 0;
    TextLayoutResult layout;
};

struct TextCacheStats {
    uint64_t hits = 0;
    uint64_t misses = 0;
    uint64_t glyphsRasterized = 0;
    size_t entries = 0;
};

// Turns text settings into text images, keeping recent results so that a text that did
// not change is never laid out or rasterised again (only looked up).
class TextRasterizer {
public:
    static TextRasterizer& Instance();

    std::shared_ptr<const TextImage> Render(const TextSettings& settings);
    // Builds the image without the cache.
    static TextImage Rasterize(const TextSettings& settings);

    TextCacheStats Stats() const;
    void ResetStats();
    void Clear();
    void SetCapacity(size_t entries) { m_capacity = entries; }
    // Whoever draws frames calls this after each one: texts that recent frames did not
    // draw are released (a counter or a changing caption would otherwise keep an
    // image of every value it showed).
    void EndFrame();

private:
    TextRasterizer() = default;
    struct Entry {
        TextSettings settings;
        std::shared_ptr<const TextImage> image;
        uint64_t lastFrame = 0;  // the frame that last drew it
    };
    void DropOldest();
    using Lru = std::list<Entry>;
    Lru m_lru;  // most recent first
    std::unordered_multimap<size_t, Lru::iterator> m_index;
    size_t m_capacity = 1024;
    uint64_t m_frame = 0;
    uint64_t m_hits = 0;
    uint64_t m_misses = 0;
    uint64_t m_glyphsAtReset = 0;
};

}  // namespace Engine
