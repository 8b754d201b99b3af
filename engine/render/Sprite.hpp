#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace Engine {

class Texture;

// Pixel rectangle of a sprite in its texture, origin at the texture's bottom-left
// (the same orientation as texture coordinates).
struct SpriteRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// Insets of a 9-slice sprite in pixels.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// Outer texture coordinates: uMin, vMin, uMax, vMax.
struct UvRect {
    float uMin = 0;
    float vMin = 0;
    float uMax = 1;
    float vMax = 1;
};

// A picture cut out of a texture: the texture, the rectangle, the pivot (fractions of
// the rectangle), pixels per unit and an optional 9-slice border. Shared by images
// through shared_ptr.
class Sprite {
public:
    // The whole texture, centred pivot, 100 pixels per unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    // Throws std::invalid_argument when the rectangle leaves the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {},
                                          std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const SpriteRect& rect() const { return m_rect; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    const SpriteBorder& border() const { return m_border; }
    UvRect outerUv() const;
    // The rectangle's size in pixels.
    Vector2 size() const { return {m_rect.width, m_rect.height}; }

    std::string name;

private:
    Sprite() = default;
    std::shared_ptr<Texture> m_texture;
    SpriteRect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
    SpriteBorder m_border;
};

}  // namespace Engine
