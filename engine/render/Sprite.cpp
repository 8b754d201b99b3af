/*
 * Builds sprites, which are checked cuts out of a shared texture, and turns their pixel rectangle
 * into texture coordinates. The short Create fills in a whole-texture rectangle and defaults, then
 * passes on to the full one, which checks the rectangle and sets the fields.
 */
#include "engine/render/Sprite.hpp"

#include <stdexcept>

#include "engine/render/Texture.hpp"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    const SpriteRect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The texture's name has to be read before the pointer is moved into the call below.
    if (name.empty()) {
        name = texture->name;
    }
    return Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, {}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
    if (!texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // An empty rectangle is refused too; one that ends exactly on the texture's edge is accepted.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.width > tw ||
        rect.y + rect.height > th) {
        throw std::invalid_argument("sprite '" + name + "' rectangle leaves its " +
                                    std::to_string(texture->width()) + "x" +
                                    std::to_string(texture->height()) + " texture");
    }
    // Written as a negation so that NaN is refused as well.
    if (!(pixelsPerUnit > 0)) {
        throw std::invalid_argument("sprite '" + name + "' needs positive pixels per unit");
    }
    // make_shared cannot reach the private constructor.
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_texture = std::move(texture);
    sprite->m_rect = rect;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    sprite->m_border = border;
    sprite->name = std::move(name);
    return sprite;
}

UvRect Sprite::outerUv() const {
    const float tw = static_cast<float>(m_texture->width());
    const float th = static_cast<float>(m_texture->height());
    // A 64 x 64 rectangle at (64, 0) in a 256 x 128 texture gives 0.25, 0, 0.5, 0.5.
    return {m_rect.x / tw, m_rect.y / th, (m_rect.x + m_rect.width) / tw, (m_rect.y + m_rect.height) / th};
}

}  // namespace Engine
