#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/Template.hpp"
#include "engine/core/Args.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/OrlinFramework/MonoSingleton.hpp"
#include "game/OrlinFramework/UI/E_UILayer.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace OrlinFramework::UI {

// The page manager: opens pages by their template's path, places them on the five
// layer canvases under "UIRoot", keeps the open pages by name, stacks the stack popups
// so that only the topmost is visible, parks closed cached pages under the hidden canvas
// for reuse, and closes the pages when a scene unloads. Main thread only.
//
// A page's name is the last segment of its path ("Common/Prefab/UIToastPopup" ->
// UIToastPopup). Pages opened under an explicit parent are not registered: FindUI, the
// popup stack and scene unloads do not see them.
class UIManager final : public MonoSingleton<UIManager> {
public:
    // Opens the page of the template at `uiPath` (short path without extension) under
    // `uiParent` (nullptr: the canvas of the page's layer) and calls its OnCreate(objects).
    // Empty when the template carries no page. Fails when the template cannot be loaded,
    // when its page is not a T, when the parent goes away while the template loads, or
    // with the error of OnCreate (the page is closed again then).
    template <class T = UIBasePage>
    Engine::Task<Engine::Ref<T>> OpenUIAsync(std::string uiPath, Engine::Transform* uiParent,
                                             Engine::Args objects);
    Engine::Task<> OpenUIAsync(std::string uiPath, Engine::Args objects);
    // Started and not awaited; a failure goes to the unobserved-error log.
    void OpenUIAsyncForget(std::string uiPath, Engine::Args objects);

    // The synchronous twin that reads the template from the built-in resources
    // (Assets/Resources/<uiPath>.prefab). nullptr, with the fault logged as an error, when
    // the template is missing, carries no page or the page is not a T.
    template <class T = UIBasePage>
    T* OpenResourcesUI(const std::string& uiPath, Engine::Transform* uiParent, const Engine::Args& objects);
    void OpenResourcesUI(const std::string& uiPath, Engine::Transform* uiParent, const Engine::Args& objects);

    // Loads the templates one after the other without making pages; a missing one is
    // logged and skipped.
    Engine::Task<> PreloadUI(std::vector<std::string> uiPaths);

    // Takes the page out of the registry and the popup stack (resuming the popup below
    // when it was the top), calls OnClose, then parks it (cached) or destroys it. A page
    // that is already closed is left alone.
    void CloseUI(UIBasePage* page);
    // The first open page registered under the name, or nullptr.
    UIBasePage* FindUI(std::string_view name) const;
    // The layer's canvas, created on first use.
    Engine::Canvas* GetCanvas(E_UILayer uiLayer);

    // The text after the last "/" of a path, or the whole path without one.
    static std::string GetUIName(std::string_view uiPath);

    // What the manager holds, for tests and tools.
    std::vector<UIBasePage*> PopupStack() const;
    std::vector<UIBasePage*> OpenPages(std::string_view name) const;
    std::vector<UIBasePage*> CachedPages(std::string_view name) const;
    Engine::SceneObject* UIRoot() const { return m_Root.Get(); }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestory() override;

private:
    friend class UIBasePage;

    // Which page classes a caller accepts.
    struct PageKind {
        const std::type_info* type;
        bool (*accepts)(const UIBasePage*);
        template <class T>
        static PageKind Of() {
            return {&typeid(T),
                    [](const UIBasePage* page) { return dynamic_cast<const T*>(page) != nullptr; }};
        }
    };
    using PageList = std::vector<Engine::Ref<UIBasePage>>;

    static Engine::Task<std::shared_ptr<Engine::Template>> LoadTemplate(std::string uiPath);
    static Engine::Task<Engine::Ref<UIBasePage>> OpenPage(Engine::Ref<UIManager> self, std::string uiPath,
                                                          Engine::Ref<Engine::Transform> uiParent,
                                                          bool hasParent, Engine::Args objects,
                                                          PageKind kind);
    UIBasePage* OpenResourcesPage(const std::string& uiPath, Engine::Transform* uiParent,
                                  const Engine::Args& objects, PageKind kind);
    // Steps shared by both openers.
    UIBasePage* GetCacheUI(const std::string& uiName, PageKind kind);
    UIBasePage* ReuseCached(UIBasePage* page, const std::string& uiName, Engine::Transform* uiParent);
    UIBasePage* CreatePage(const Engine::Template& prefab, const std::string& uiPath,
                           const std::string& uiName, Engine::Transform* uiParent, PageKind kind);
    void FinishOpen(UIBasePage* page, bool hasParent, const Engine::Args& objects);

    void AddToCache(UIBasePage* page);
    void AddToPages(UIBasePage* page);
    void ResortStackPopups();
    void ClosePages(const std::string& uiName);
    void CloseAllPages();
    void Clear() { CloseAllPages(); }
    // A page destroyed without closing (its object went some other way) leaves the lists;
    // when it was the visible top of the stack the popup below comes back.
    void Forget(UIBasePage* page);

    void CreateCanvases();
    Engine::Canvas* CreateCanvas(E_UILayer uiLayer);
    void JoinSceneUIToCache();
    void OnSceneLoad();
    void OnSceneUnloaded();
    Engine::Task<> OnSceneLoadCor();

    PageList m_PopupStack;
    std::map<E_UILayer, Engine::Ref<Engine::Canvas>> m_Canvas;
    std::map<std::string, PageList, std::less<>> m_Cache;
    std::map<std::string, PageList, std::less<>> m_Pages;
    Engine::Ref<Engine::SceneObject> m_Root;
    Engine::ScopedConnection m_sceneLoaded;
    Engine::ScopedConnection m_sceneUnloaded;
};

// UIManager::Instance(), or std::logic_error when the manager is already gone.
UIManager& RequireUIManager();

template <class T>
Engine::Task<Engine::Ref<T>> UIManager::OpenUIAsync(std::string uiPath, Engine::Transform* uiParent,
                                                    Engine::Args objects) {
    // Awaits a named task: temporaries inside an await expression are not safe with GCC 12.
    Engine::Task<Engine::Ref<UIBasePage>> open =
        OpenPage(Engine::Ref<UIManager>(this), std::move(uiPath), uiParent, uiParent != nullptr,
                 std::move(objects), PageKind::Of<T>());
    Engine::Ref<UIBasePage> page = co_await open;
    co_return Engine::Ref<T>(dynamic_cast<T*>(page.Get()));
}

template <class T>
T* UIManager::OpenResourcesUI(const std::string& uiPath, Engine::Transform* uiParent,
                              const Engine::Args& objects) {
    return dynamic_cast<T*>(OpenResourcesPage(uiPath, uiParent, objects, PageKind::Of<T>()));
}

template <class T>
Engine::Task<Engine::Ref<T>> UIBase::OpenUIAsync(std::string key, Engine::Args objects) {
    return RequireUIManager().OpenUIAsync<T>(std::move(key), nullptr, std::move(objects));
}

}  // namespace OrlinFramework::UI
