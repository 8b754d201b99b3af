#pragma once

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace OrlinFramework::UI {

// A graphic that shows a sprite through a mesh of its own: derived classes build the
// mesh (the base one is empty). Layouts size it by the active sprite.
class BaseImage : public Engine::Graphic, public Engine::ILayoutElement {
public:
    const std::shared_ptr<Engine::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> value);
    // The override when set, else the sprite: the sprite that is drawn.
    const std::shared_ptr<Engine::Sprite>& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void SetOverrideSprite(std::shared_ptr<Engine::Sprite> value);

    std::shared_ptr<Engine::Texture> mainTexture() const override;
    // The active sprite's pixels per unit (100 without one) over the canvas's reference
    // pixels per unit.
    float pixelsPerUnit() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override { vh.Clear(); }

    std::shared_ptr<Engine::Sprite> m_Sprite;
    std::shared_ptr<Engine::Sprite> m_OverrideSprite;

private:
    friend void RegisterWidgetComponents(Engine::ComponentRegistry& registry);
};

}  // namespace OrlinFramework::UI
