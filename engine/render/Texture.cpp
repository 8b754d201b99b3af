/*
 * Holds the pixel storage shared by the texture types, with size checks, process-wide ids and a
 * lazily built copy of the alpha channel. Version numbers tie these together: a change raises the
 * version, and Alphas rebuilds its copy when the version it recorded differs.
 */
#include "engine/render/Texture.hpp"

#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
constexpr int kMaxTextureSize = 16384;
// Atomic, so textures constructed on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxTextureSize));
    }
}
}  // namespace

Texture::Texture(int width, int height) : m_id(g_nextTextureId.fetch_add(1)) {
    CheckSize(width, height);
    m_width = width;
    m_height = height;
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Pixel{});
}

void Texture::Resize(int width, int height) {
    // Checked before any member changes, so a rejected size leaves the texture as it was.
    CheckSize(width, height);
    m_width = width;
    m_height = height;
    // Old contents are discarded, and pointers from Data or MutableData must be fetched again.
    m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Pixel{});
    ++m_version;
}

const uint8_t* Texture::Alphas() const {
    // The recorded version starts at 0 and the texture's at 1, so the first call always builds.
    // Writes through MutableData are not noticed until MarkChanged.
    if (m_alphasVersion != m_version || m_alphas.size() != m_pixels.size()) {
        m_alphas.resize(m_pixels.size());
        for (size_t i = 0; i < m_pixels.size(); ++i) {
            m_alphas[i] = m_pixels[i].a;
        }
        m_alphasVersion = m_version;
    }
    return m_alphas.data();
}

Pixel Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                                std::to_string(m_width) + "x" + std::to_string(m_height) + " texture '" +
                                name + "'");
    }
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

}  // namespace Engine
