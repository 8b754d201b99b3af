/*
 * Swaps a background sprite to match a toggle on the same object. Awake connects to the toggle's
 * change event, and Apply picks the sprite for each new state.
 */
#include "game/Movie/UI/ChangeBGToggle.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Movie::UI {

void ChangeBGToggle::Awake() {
    // An image set on the template wins; otherwise the one on this object is used.
    if (!m_BgImage.Get()) {
        m_BgImage = sceneObject()->GetComponent<Engine::Image>();
    }
    m_Toggle = sceneObject()->GetComponent<Engine::Toggle>();
    Engine::Toggle* toggle = m_Toggle.Get();
    if (toggle == nullptr) {
        Engine::Log::Error("ChangeBGToggle: '" + sceneObject()->name() + "' has no toggle");
        return;
    }
    m_changed = toggle->onValueChanged.Connect([this](bool isOn) { Apply(isOn); });
    // The event reports only later changes, so the starting state is applied by hand.
    Apply(toggle->isOn());
}

void ChangeBGToggle::Apply(bool isOn) {
    if (Engine::Image* image = m_BgImage.Get()) {
        image->SetSprite(isOn ? OnSprite : OffSprite);
    }
}

void RegisterChangeBGToggle(Engine::ComponentRegistry& registry) {
    registry.Register<ChangeBGToggle>("ChangeBGToggle")
        .Field("OnSprite", &ChangeBGToggle::OnSprite)
        .Field("OffSprite", &ChangeBGToggle::OffSprite)
        .Field("m_BgImage", &ChangeBGToggle::m_BgImage);
}

}  // namespace Movie::UI
