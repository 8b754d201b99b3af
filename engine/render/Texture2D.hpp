#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/PixelRect.hpp"
#include "engine/render/Texture.hpp"

namespace Engine {

// A readable, writable RGBA8 texture with an optional mip chain. Level 0 is the image;
// level n is max(1, width >> n) by max(1, height >> n); the last level is 1x1. Mip
// levels are regenerated from level 0 by Apply(true) (area-weighted, so every level
// keeps the mean of level 0, also for odd sizes).
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, bool mipChain = false);

    bool HasMipChain() const { return m_mipChain; }
    // 1 without a mip chain, else 1 + floor(log2(max(width, height))).
    int mipmapCount() const;
    int MipWidth(int level) const;
    int MipHeight(int level) const;

    // All pixels of one level, row 0 at the top. Throws std::out_of_range for a level
    // the texture does not have.
    std::vector<Pixel> GetPixels32(int level = 0) const;
    // The same as colours in 0..1.
    std::vector<Color> GetPixels(int level = 0) const;
    std::span<const Pixel> LevelData(int level) const;
    Pixel GetPixel(int x, int y, int level) const;
    using Texture::GetPixel;

    // Replaces level 0 (size must match; std::invalid_argument otherwise). Mip levels
    // are stale until Apply.
    void SetPixels32(std::span<const Pixel> pixels);
    void SetPixel(int x, int y, Pixel p);
    // Copies a rectangle of another texture into level 0 at (destX, destY); the parts
    // outside either texture are skipped.
    void ReadPixels(const Texture& source, PixelRect sourceRect, int destX, int destY);
    // Publishes level-0 changes: regenerates the mip chain when asked and the texture
    // has one, and bumps the version.
    void Apply(bool updateMipmaps = true);
    // Changes the size; contents become transparent black.
    void Reinitialize(int width, int height);

private:
    void AllocateMips();
    void CheckLevel(int level) const;

    bool m_mipChain;
    std::vector<std::vector<Pixel>> m_mips;  // levels 1..n-1
};

// Area-weighted downsample of one mip level into the next (exposed for tests and
// the render-texture read-back path).
void DownsampleLevel(std::span<const Pixel> src, int srcWidth, int srcHeight, std::span<Pixel> dst,
                     int dstWidth, int dstHeight);

}  // namespace Engine
