#pragma once

#include <vector>

#include "game/OrlinFramework/UI/BaseImage.hpp"

namespace OrlinFramework::UI {

// A round image (avatars) with a real circular mesh: a filled disc or sector, or a ring,
// and a hit area that follows the drawn outline.
class CircleImage : public BaseImage {
public:
    // Part of the full circle drawn (1 = closed circle).
    float fillPercent = 1.0f;
    // A filled disc; false draws a ring `thickness` wide.
    bool fill = true;
    // Kept within 0 .. half the rect's width every frame.
    float thickness = 5.0f;
    // Segments of the full circle.
    int segements = 20;

    // Outlines of the last mesh in local space: the ring's inner edge (empty for a disc)
    // and the outer edge, in drawing order.
    const std::vector<Engine::Vector3>& innerVertices() const { return m_innerVertices; }
    const std::vector<Engine::Vector3>& outterVertices() const { return m_outterVertices; }

    // Without an active sprite every point of the rect hits; with one, a point hits when
    // it is inside the outer outline and outside the inner one.
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    void Update() override;

private:
    std::vector<Engine::Vector3> m_innerVertices;
    std::vector<Engine::Vector3> m_outterVertices;
};

}  // namespace OrlinFramework::UI
