/*
 * Gives the target image a private copy of its material at start-up, then writes the animated time
 * into that copy on every update.
 */
#include "game/OrlinFramework/UI/CircleMaskShine.hpp"

#include <memory>

#include "engine/render/Material.hpp"
#include "engine/ui/Image.hpp"
#include "game/OrlinFramework/UI/WidgetShaders.hpp"

namespace Movie {

void CircleMaskShine::Awake() {
    Engine::RawImage* image = shineImage.Get();
    if (image == nullptr) {
        return;
    }
    // Copied because writing to a shared material would move the shine of every image using it.
    auto own = std::make_shared<Engine::Material>(*image->material());
    // Must be tested before SetMaterial installs the copy as the override.
    if (!image->materialOverride()) {
        own->SetShaderName(OrlinFramework::UI::kShineShader);
        own->name = "Shine of " + image->name();
    }
    image->SetMaterial(std::move(own));
}

void CircleMaskShine::Update() {
    static const int aniTimeId = Engine::Material::PropertyToID("_AniTime");
    if (Engine::RawImage* image = shineImage.Get(); image != nullptr && image->materialOverride()) {
        image->materialOverride()->SetFloat(aniTimeId, anitime);
    }
}

}  // namespace Movie
