/*
 * Enters the layer enumeration, the page base classes and two manager components into the engine's
 * registry under fixed string names. The strings are what template and scene files refer to, so
 * they have to stay the same even when a C++ member is renamed.
 */
#include "game/OrlinFramework/UI/FrameworkComponents.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/OrlinFramework/Log/LogWriteManager.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace OrlinFramework::UI {

void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    // The names match those of UILayerName; a new layer has to be added in both places and in
    // kAllUILayers.
    registry.RegisterEnum<E_UILayer>({{"Default", E_UILayer::Default},
                                      {"Window", E_UILayer::Window},
                                      {"Popup", E_UILayer::Popup},
                                      {"Top", E_UILayer::Top},
                                      {"Hidden", E_UILayer::Hidden}});
    registry.Register<UIBase>("OrlinFramework.UI.UIBase");
    // Names UIBase as its base, which is registered just before. A page setting that files should
    // be able to set needs its own Field entry here.
    registry.Register<UIBasePage>("OrlinFramework.UI.UIBasePage")
        .Base<UIBase>()
        .Field("m_IsPopup", &UIBasePage::m_IsPopup)
        .Field("m_IsStackPopup", &UIBasePage::m_IsStackPopup)
        .Field("m_Singleton", &UIBasePage::m_Singleton)
        .Field("m_Cached", &UIBasePage::m_Cached)
        .Field("m_UILayer", &UIBasePage::m_UILayer)
        .Field("m_PageAnimation", &UIBasePage::m_PageAnimation)
        .Field("m_UseAnimation", &UIBasePage::m_UseAnimation)
        .Field("m_CreateAni", &UIBasePage::m_CreateAni)
        .Field("m_ResumeAni", &UIBasePage::m_ResumeAni)
        .Field("m_CloseAni", &UIBasePage::m_CloseAni);
    registry.Register<UIManager>("OrlinFramework.UI.UIManager");
    registry.Register<Log::LogWriteManager>("OrlinFramework.Log.LogWriteManager");
}

}  // namespace OrlinFramework::UI
