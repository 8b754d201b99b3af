#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Pixel.hpp"

namespace Engine {

enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

// A CPU image of RGBA8 pixels, row 0 at the top. The base of Texture2D and
// RenderTexture; materials, sprites and raw images hold textures through shared_ptr.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Level-0 pixels, row-major, width() * height() entries.
    const Pixel* Data() const { return m_pixels.data(); }
    // Writable level-0 pixels. Call MarkChanged() after writing so that caches of the
    // texture (window uploads) see the change.
    Pixel* MutableData() { return m_pixels.data(); }
    void MarkChanged() { ++m_version; }
    // Grows whenever the pixels change; with Id() it keys caches of derived data.
    uint64_t Version() const { return m_version; }
    // Unique for the life of the process, never reused.
    uint64_t Id() const { return m_id; }

    Pixel GetPixel(int x, int y) const;
    // The alpha of every texel, row-major (width() * height() bytes), made on first use
    // and again after a change: what drawing a white mask reads, a quarter of the bytes.
    // Main thread (the renderer's).
    const uint8_t* Alphas() const;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    // Set by makers of white coverage masks (procedural shapes): every texel's colour is
    // white, so drawing only needs the alpha.
    bool whiteMask = false;

protected:
    // Throws std::invalid_argument for sizes below 1 or above 16384.
    Texture(int width, int height);
    void Resize(int width, int height);

    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
    uint64_t m_version = 1;

private:
    mutable std::vector<uint8_t> m_alphas;
    mutable uint64_t m_alphasVersion = 0;  // the version m_alphas were taken from; 0 none
    uint64_t m_id;
};

}  // namespace Engine
