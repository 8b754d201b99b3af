#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::ClockIn {

// One segment of the clock-in track, leading on from its day item. A clocked-in day
// lights its segment with clockInedSprite; otherwise the segment shows the template's
// own picture.
class PathItem final : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Sprite> clockInedSprite;
    // The image on the same object when not set.
    Engine::Ref<Engine::Image> _img;

    bool IsClockIned() const { return m_IsClockIned; }
    void SetIsClockIned(bool value);

protected:
    void Awake() override;

private:
    Engine::Image* Img();

    bool m_IsClockIned = false;
    std::shared_ptr<Engine::Sprite> m_UnlitSprite;
    bool m_UnlitTaken = false;
};

void RegisterPathItem(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::ClockIn
