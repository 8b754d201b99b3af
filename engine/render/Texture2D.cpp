/*
 * Implements a texture whose level 0 is edited directly and whose smaller levels are derived from
 * it on request. Writers change only the level-0 pixels; Apply then rebuilds each mip level from
 * the one above and raises the version so that caches notice. Exact halvings take an integer path,
 * while other sizes use weighted taps worked out separately for each axis. The mip buffers must
 * match the current size, so they are allocated at construction and again by Reinitialize.
 */
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Counts halvings of the longer side down to 1, including level 0. For 5x3 the side goes 5, 2, 1,
// so there are 3 levels: 5x3, 2x1 and 1x1.
int LevelCount(int width, int height) {
    int size = std::max(width, height);
    int levels = 1;
    while (size > 1) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

// Which source texels a destination texel covers along one axis, with the share of
// each. A destination texel spans [i * ratio, (i + 1) * ratio) in source texels.
struct Tap {
    // Index of the source column or row.
    int index;
    // Fraction of the destination texel this source texel covers; the weights of one destination
    // texel add up to 1, apart from rounding.
    float weight;
};

// Builds one tap list per destination texel. For 5 to 2 the ratio is 2.5: texel 0 takes sources 0,
// 1 and 2 with weights 0.4, 0.4 and 0.2, and texel 1 takes 2, 3 and 4 with 0.2, 0.4 and 0.4. The
// middle source is shared evenly.
std::vector<std::vector<Tap>> AxisTaps(int srcSize, int dstSize) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstSize));
    const double ratio = static_cast<double>(srcSize) / dstSize;
    for (int i = 0; i < dstSize; ++i) {
        const double begin = i * ratio;
        const double end = (i + 1) * ratio;
        for (int s = static_cast<int>(std::floor(begin)); s < srcSize && s < end; ++s) {
            double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
            // Drops empty slivers that appear when rounding puts a boundary a hair past a whole
            // texel.
            if (covered > 1e-9) {
                taps[static_cast<size_t>(i)].push_back({s, static_cast<float>(covered / ratio)});
            }
        }
    }
    return taps;
}

}  // namespace

namespace {

// The common case of a level that halves exactly (each axis halves, or stays at 1): the
// same rounded means as the weighted taps, in integers.
bool DownsampleHalves(std::span<const Pixel> src, int srcWidth, int srcHeight, std::span<Pixel> dst,
                      int dstWidth, int dstHeight) {
    const bool halvesX = srcWidth == 2 * dstWidth;
    const bool halvesY = srcHeight == 2 * dstHeight;
    const bool keepsX = srcWidth == 1 && dstWidth == 1;
    const bool keepsY = srcHeight == 1 && dstHeight == 1;
    // Each axis must qualify by itself. Returning false leaves dst untouched, so the caller can
    // fall back to the weighted taps.
    if (!(halvesX || keepsX) || !(halvesY || keepsY)) {
        return false;
    }
    const size_t sw = static_cast<size_t>(srcWidth);
    const int dx = halvesX ? 2 : 1;
    const int dy = halvesY ? 2 : 1;
    for (int y = 0; y < dstHeight; ++y) {
        const Pixel* row0 = src.data() + static_cast<size_t>(y * dy) * sw;
        // A kept vertical axis has only one row, so the same row is read twice instead of reading
        // past the source.
        const Pixel* row1 = dy == 2 ? row0 + sw : row0;
        Pixel* out = dst.data() + static_cast<size_t>(y) * static_cast<size_t>(dstWidth);
        for (int x = 0; x < dstWidth; ++x) {
            const Pixel& a = row0[x * dx];
            // With a halved axis dx - 1 is 1, the right neighbour; with a kept one it is 0, the
            // same texel. For a 4x1 level, neighbours 10 and 13 give (10 + 13 + 10 + 13 + 2) / 4 =
            // 12, the mean 11.5 rounded up.
            const Pixel& b = row0[x * dx + dx - 1];
            const Pixel& c = row1[x * dx];
            const Pixel& d = row1[x * dx + dx - 1];
            // With an axis kept, a = b or a = c: each tap then counts twice.
            out[x] = Pixel{static_cast<uint8_t>((a.r + b.r + c.r + d.r + 2u) / 4u),
                           static_cast<uint8_t>((a.g + b.g + c.g + d.g + 2u) / 4u),
                           static_cast<uint8_t>((a.b + b.b + c.b + d.b + 2u) / 4u),
                           static_cast<uint8_t>((a.a + b.a + c.a + d.a + 2u) / 4u)};
        }
    }
    return true;
}

}  // namespace

// The spans must hold width times height pixels for their sizes; this is not checked.
void DownsampleLevel(std::span<const Pixel> src, int srcWidth, int srcHeight, std::span<Pixel> dst,
                     int dstWidth, int dstHeight) {
    if (DownsampleHalves(src, srcWidth, srcHeight, dst, dstWidth, dstHeight)) {
        return;
    }
    // The taps of a column are the same in every row, so both axes are worked out once, before the
    // loops.
    const auto xTaps = AxisTaps(srcWidth, dstWidth);
    const auto yTaps = AxisTaps(srcHeight, dstHeight);
    for (int y = 0; y < dstHeight; ++y) {
        for (int x = 0; x < dstWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& ty : yTaps[static_cast<size_t>(y)]) {
                const Pixel* row = src.data() + static_cast<size_t>(ty.index) * static_cast<size_t>(srcWidth);
                for (const Tap& tx : xTaps[static_cast<size_t>(x)]) {
                    const Pixel& p = row[tx.index];
                    // The share of the area is the product of the shares along the axes: 0.4
                    // across and 0.2 down gives 0.08.
                    const float w = tx.weight * ty.weight;
                    acc[0] += p.r * w;
                    acc[1] += p.g * w;
                    acc[2] += p.b * w;
                    acc[3] += p.a * w;
                }
            }
            // The float weights may add up to slightly more or less than 1, so the rounded sum is
            // clamped before it is narrowed to a byte.
            auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            dst[static_cast<size_t>(y) * static_cast<size_t>(dstWidth) + static_cast<size_t>(x)] =
                Pixel{to8(acc[0]), to8(acc[1]), to8(acc[2]), to8(acc[3])};
        }
    }
}

Texture2D::Texture2D(int width, int height, bool mipChain) : Texture(width, height), m_mipChain(mipChain) {
    AllocateMips();
}

// Reads m_width and m_height, so it must run after they are set. The new levels hold default
// pixels until Apply(true) fills them.
void Texture2D::AllocateMips() {
    m_mips.clear();
    if (!m_mipChain) {
        return;
    }
    const int levels = LevelCount(m_width, m_height);
    for (int level = 1; level < levels; ++level) {
        m_mips.emplace_back(static_cast<size_t>(MipWidth(level)) * static_cast<size_t>(MipHeight(level)));
    }
}

int Texture2D::mipmapCount() const {
    return 1 + static_cast<int>(m_mips.size());
}
int Texture2D::MipWidth(int level) const {
    // A narrow side reaches 0 before the long one reaches 1, hence the floor: 3 >> 2 is 0 and
    // becomes 1. The level is not checked here, and a negative one must not be passed, as the
    // shift would be undefined.
    return std::max(1, m_width >> level);
}
int Texture2D::MipHeight(int level) const {
    return std::max(1, m_height >> level);
}

void Texture2D::CheckLevel(int level) const {
    if (level < 0 || level >= mipmapCount()) {
        throw std::out_of_range("mip level " + std::to_string(level) + " of texture '" + name + "' with " +
                                std::to_string(mipmapCount()) + " level(s)");
    }
}

// Returns a view into the texture's own storage, not a copy, so it must not be used after
// Reinitialize or once the texture is gone.
std::span<const Pixel> Texture2D::LevelData(int level) const {
    CheckLevel(level);
    if (level == 0) {
        return {m_pixels.data(), m_pixels.size()};
    }
    // Level 0 lives in m_pixels, so level 1 is the first element of m_mips.
    const auto& mip = m_mips[static_cast<size_t>(level - 1)];
    return {mip.data(), mip.size()};
}

// Copies the level, so the result stays valid whatever later happens to the texture.
std::vector<Pixel> Texture2D::GetPixels32(int level) const {
    auto data = LevelData(level);
    return {data.begin(), data.end()};
}

std::vector<Color> Texture2D::GetPixels(int level) const {
    auto data = LevelData(level);
    std::vector<Color> out;
    out.reserve(data.size());
    for (const Pixel& p : data) {
        // Dividing by 255 maps the full byte range onto 0 to 1, so 255 becomes exactly 1 and 51
        // about 0.2.
        out.emplace_back(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
    }
    return out;
}

Pixel Texture2D::GetPixel(int x, int y, int level) const {
    // Rejects a bad level first, so the shifts in MipWidth and MipHeight get a valid one.
    auto data = LevelData(level);
    const int w = MipWidth(level);
    const int h = MipHeight(level);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside level " + std::to_string(level) + " of texture '" + name + "'");
    }
    return data[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

// Does not raise the version, so caches keyed on it, including the one behind Alphas, see the new
// pixels only after Apply. The same holds for SetPixel and ReadPixels.
void Texture2D::SetPixels32(std::span<const Pixel> pixels) {
    if (pixels.size() != m_pixels.size()) {
        throw std::invalid_argument("SetPixels32 got " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(m_width) + "x" + std::to_string(m_height) + " texture");
    }
    std::copy(pixels.begin(), pixels.end(), m_pixels.begin());
}

void Texture2D::SetPixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("SetPixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside texture '" + name + "'");
    }
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = p;
}

void Texture2D::ReadPixels(const Texture& source, PixelRect sourceRect, int destX, int destY) {
    PixelRect src = sourceRect.Intersect({0, 0, source.width(), source.height()});
    // Shift the destination by what was cut off the source's top-left.
    destX += src.x - sourceRect.x;
    // Keeps the remaining pixels where they would have landed uncut. A rectangle starting at x -3
    // and aimed at destination 5 loses three columns, so source column 0 goes to 8.
    destY += src.y - sourceRect.y;
    for (int row = 0; row < src.height; ++row) {
        // The destination is clipped pixel by pixel, so negative positions are allowed and only
        // the overlapping part is written.
        const int dy = destY + row;
        if (dy < 0 || dy >= m_height) {
            continue;
        }
        for (int col = 0; col < src.width; ++col) {
            const int dx = destX + col;
            if (dx < 0 || dx >= m_width) {
                continue;
            }
            m_pixels[static_cast<size_t>(dy) * static_cast<size_t>(m_width) + static_cast<size_t>(dx)] =
                source.Data()[static_cast<size_t>(src.y + row) * static_cast<size_t>(source.width()) +
                              static_cast<size_t>(src.x + col)];
        }
    }
}

void Texture2D::Apply(bool updateMipmaps) {
    if (updateMipmaps && m_mipChain) {
        // Each level is made from the one just finished, so the order matters: for 5x3, level 1
        // (2x1) comes from level 0 and level 2 (1x1) from level 1. The buffers are not resized
        // meanwhile, so the view stays valid.
        std::span<const Pixel> previous{m_pixels.data(), m_pixels.size()};
        int pw = m_width;
        int ph = m_height;
        for (size_t i = 0; i < m_mips.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            DownsampleLevel(previous, pw, ph, m_mips[i], MipWidth(level), MipHeight(level));
            previous = {m_mips[i].data(), m_mips[i].size()};
            pw = MipWidth(level);
            ph = MipHeight(level);
        }
    }
    // Comes last, so the new version stands for finished mip levels too. It is raised even when
    // the mips were not rebuilt, because level 0 may have changed.
    MarkChanged();
}

void Texture2D::Reinitialize(int width, int height) {
    // Must come first: it sets the size that AllocateMips reads, and it throws on a bad size
    // before the old mips are dropped. It also raises the version, so no Apply is needed to
    // announce the cleared image.
    Resize(width, height);
    AllocateMips();
}

}  // namespace Engine
