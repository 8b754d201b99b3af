/*
 * Holds a sprite and an optional override, and derives the texture, the pixel density and the
 * preferred layout size from whichever is active. The setters mark the graphic dirty only when the
 * handle really changes, so setting the same sprite again costs no rebuild.
 */
#include "game/OrlinFramework/UI/BaseImage.hpp"

#include "engine/ui/Canvas.hpp"
#include "game/OrlinFramework/UI/SetPropertyUtilityExt.hpp"

namespace OrlinFramework::UI {

void BaseImage::SetSprite(std::shared_ptr<Engine::Sprite> value) {
    if (SetPropertyUtilityExt::SetClass(m_Sprite, std::move(value))) {
        SetAllDirty();
    }
}

void BaseImage::SetOverrideSprite(std::shared_ptr<Engine::Sprite> value) {
    if (SetPropertyUtilityExt::SetClass(m_OverrideSprite, std::move(value))) {
        SetAllDirty();
    }
}

std::shared_ptr<Engine::Texture> BaseImage::mainTexture() const {
    const auto& active = overrideSprite();
    return active ? active->texture() : nullptr;
}

float BaseImage::pixelsPerUnit() const {
    const auto& active = overrideSprite();
    const float spritePixelsPerUnit = active ? active->pixelsPerUnit() : 100.0f;
    const Engine::Canvas* c = canvas();
    const float reference = c != nullptr ? c->referencePixelsPerUnit : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so a sprite 300
    // pixels wide prefers a width of 150. A reference of zero or less falls back to 100, which
    // avoids a division by zero.
    return reference > 0 ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100.0f;
}

float BaseImage::preferredWidth() const {
    const auto& active = overrideSprite();
    return active ? active->size().x / pixelsPerUnit() : 0;
}

float BaseImage::preferredHeight() const {
    const auto& active = overrideSprite();
    return active ? active->size().y / pixelsPerUnit() : 0;
}

// Accepts every point; derived classes narrow the hit area.
bool BaseImage::IsRaycastLocationValid(Engine::Vector2, const Engine::Camera*) const {
    return true;
}

}  // namespace OrlinFramework::UI
