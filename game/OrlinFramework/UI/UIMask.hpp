#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Rect.hpp"

// Keeps the clip rectangle "_UIClipRect" of materials (effects, particles inside a
// scrolling list) on a region of its object: `maskSize` in the object's local units,
// followed in world units as the object moves and scales.
class UIMask : public Engine::Behaviour {
public:
    Engine::Rect maskSize{0, 0, 100, 100};
    std::vector<std::shared_ptr<Engine::Material>> maskMaterials;

    // The clip rectangle in world units (x, y, width, height) last handed out.
    Engine::ShaderVector clipRect() const { return m_rect; }

protected:
    void Start() override { UpdateClipRect(); }
    void LateUpdate() override { UpdateClipRect(); }

private:
    void UpdateClipRect();

    Engine::ShaderVector m_rect;
};
