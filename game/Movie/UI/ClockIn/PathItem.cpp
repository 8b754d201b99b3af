/*
 * Switches one track segment between the lit sprite and the picture its image had at first. Img
 * finds the image and keeps that first picture, so access goes through it.
 */
#include "game/Movie/UI/ClockIn/PathItem.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Movie::UI::ClockIn {

void PathItem::Awake() {
    Img();
}

Engine::Image* PathItem::Img() {
    if (_img.Get() == nullptr) {
        _img = sceneObject()->GetComponent<Engine::Image>();
    }
    Engine::Image* img = _img.Get();
    // Taken once, before SetIsClockIned can change the sprite; a later capture could keep the lit
    // picture as the unlit one. A separate flag is used because the first sprite may itself be
    // null.
    if (img != nullptr && !m_UnlitTaken) {
        m_UnlitSprite = img->sprite();
        m_UnlitTaken = true;
    }
    return img;
}

void PathItem::SetIsClockIned(bool value) {
    m_IsClockIned = value;
    if (Engine::Image* img = Img()) {
        img->SetSprite(value ? clockInedSprite : m_UnlitSprite);
    }
}

void RegisterPathItem(Engine::ComponentRegistry& registry) {
    registry.Register<PathItem>("Movie.UI.ClockIn.PathItem")
        .Field("clockInedSprite", &PathItem::clockInedSprite)
        .Field("_img", &PathItem::_img);
}

}  // namespace Movie::UI::ClockIn
