#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI {

// Swaps the background sprite of a toggle with its state: OnSprite while on, OffSprite
// while off.
class ChangeBGToggle final : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Sprite> OnSprite;
    std::shared_ptr<Engine::Sprite> OffSprite;
    Engine::Ref<Engine::Toggle> m_Toggle;
    // The image on the same object when not set.
    Engine::Ref<Engine::Image> m_BgImage;

protected:
    void Awake() override;

private:
    void Apply(bool isOn);

    Engine::ScopedConnection m_changed;
};

void RegisterChangeBGToggle(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI
