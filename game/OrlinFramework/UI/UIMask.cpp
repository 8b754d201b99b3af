/*
 * Turns the object's local mask rectangle into world units and writes it to each material present.
 */
#include "game/OrlinFramework/UI/UIMask.hpp"

#include "engine/scene/Transform.hpp"

void UIMask::UpdateClipRect() {
    if (maskMaterials.empty()) {
        return;
    }
    static const int clipId = Engine::Material::PropertyToID("_UIClipRect");
    const Engine::Vector3 scale = transform()->lossyScale();
    const Engine::Vector3 position = transform()->position();
    // Rotation plays no part: scale 2 and position 10 turn a local x of 5 and width of 100 into 20
    // and 200.
    m_rect = {maskSize.x * scale.x + position.x, maskSize.y * scale.y + position.y, maskSize.width * scale.x,
              maskSize.height * scale.y};
    for (const auto& material : maskMaterials) {
        if (material) {
            material->SetVector(clipId, m_rect);
        }
    }
}
