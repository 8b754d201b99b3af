#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace OrlinFramework::UI {

// Registers the framework's components for template and scene files, by their full
// names: "OrlinFramework.UI.UIBase", "OrlinFramework.UI.UIBasePage" (with the page
// settings m_IsPopup, m_IsStackPopup, m_Singleton, m_Cached, m_UILayer, m_PageAnimation,
// m_UseAnimation, m_CreateAni, m_ResumeAni, m_CloseAni), "OrlinFramework.UI.UIManager",
// "OrlinFramework.Log.LogWriteManager", and the enum E_UILayer. Safe to call again.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);

}  // namespace OrlinFramework::UI
