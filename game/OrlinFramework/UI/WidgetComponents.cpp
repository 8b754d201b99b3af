/*
 * Binds the widget classes to the names and settings by which data files refer to them. One
 * function does it all: engine components and shaders go in first, then each widget is entered
 * with pointers to its members. The strings are the contract with the data, and the member
 * pointers are the contract with the code.
 */
#include "game/OrlinFramework/UI/WidgetComponents.hpp"

#include "engine/render/Material.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GraphicFields.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiComponents.hpp"
#include "engine/ui/UiFieldTraits.hpp"
#include "game/OrlinFramework/UI/AniText.hpp"
#include "game/OrlinFramework/UI/CircleImage.hpp"
#include "game/OrlinFramework/UI/CircleMaskShine.hpp"
#include "game/OrlinFramework/UI/FrameAnimation.hpp"
#include "game/OrlinFramework/UI/ScaleableButton.hpp"
#include "game/OrlinFramework/UI/UIMask.hpp"
#include "game/OrlinFramework/UI/WidgetShaders.hpp"

namespace OrlinFramework::UI {

void RegisterWidgetComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterUiComponents(registry);
    RegisterWidgetShaders();

    // Each string is a key of its own, separate from the C++ member name beside it. A member can
    // be renamed freely, but changing the string cuts off data that uses the old key.
    registry.Register<ScaleableButton>("OrlinFramework.UI.ScaleableButton")
        .Field("downScale", &ScaleableButton::downScale)
        .Field("upScale", &ScaleableButton::upScale)
        .Field("downDuration", &ScaleableButton::downDuration)
        .Field("upDuration", &ScaleableButton::upDuration)
        .Field("resetDuration", &ScaleableButton::resetDuration)
        .Field("m_button", &ScaleableButton::m_button);
    {
        // The braces limit t to this block so that the next registration can use the same name.
        auto t = registry.Register<BaseImage>("OrlinFramework.UI.BaseImage");
        t.Base<Engine::Graphic>();
        Engine::GraphicField(t, "m_Sprite", &BaseImage::m_Sprite);
        Engine::GraphicField(t, "m_OverrideSprite", &BaseImage::m_OverrideSprite);
    }
    {
        auto t = registry.Register<CircleImage>("OrlinFramework.UI.CircleImage");
        // Only the four settings a circle adds are listed here; the two sprite fields are entered
        // with BaseImage above.
        t.Base<BaseImage>();
        Engine::GraphicField(t, "fillPercent", &CircleImage::fillPercent);
        Engine::GraphicField(t, "fill", &CircleImage::fill);
        Engine::GraphicField(t, "thickness", &CircleImage::thickness);
        Engine::GraphicField(t, "segements", &CircleImage::segements);
    }
    registry.Register<FrameAnimation>("OrlinFramework.UI.FrameAnimation")
        .Field("animationSprites", &FrameAnimation::animationSprites)
        .Field("space", &FrameAnimation::space)
        .Field("m_Image", &FrameAnimation::m_Image);
    registry.Register<AniText>("OrlinFramework.UI.AniText")
        .Field("descriptions", &AniText::descriptions)
        .Field("interval", &AniText::interval);
    registry.Register<Movie::CircleMaskShine>("Movie.CircleMaskShine")
        .Field("anitime", &Movie::CircleMaskShine::anitime)
        .Field("shineImage", &Movie::CircleMaskShine::shineImage);
    // The name has no namespace prefix because UIMask is declared at global scope. Its computed
    // m_rect is left out, since UpdateClipRect derives it from maskSize and the transform.
    registry.Register<UIMask>("UIMask")
        .Field("maskSize", &UIMask::maskSize)
        .Field("maskMaterials", &UIMask::maskMaterials);
}

}  // namespace OrlinFramework::UI
