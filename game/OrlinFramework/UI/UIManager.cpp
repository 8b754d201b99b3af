/*
 * Opens, stacks, parks and closes pages on one canvas per layer. Both openers take a parked page
 * of the wanted name or instantiate its template, then let FinishOpen register it and run
 * OnCreate. CloseUI undoes this and parks the page under the hidden canvas or destroys it. Open
 * pages, parked pages and the popup stack are lists of Refs, which become empty when a page is
 * destroyed. Page callbacks may close or destroy other pages, so code that goes on after one has
 * to look at its Refs again.
 */
#include "game/OrlinFramework/UI/UIManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/Res/AddressResTools.hpp"
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"
#include "game/OrlinFramework/TypeName.hpp"
#include "game/OrlinFramework/UI/UIUtility.hpp"

namespace OrlinFramework::UI {
namespace {

using PageList = std::vector<Engine::Ref<UIBasePage>>;

void Prune(PageList& list) {
    std::erase_if(list, [](const Engine::Ref<UIBasePage>& page) { return !page; });
}

bool Contains(const PageList& list, const UIBasePage* page) {
    return std::any_of(list.begin(), list.end(), [page](const auto& entry) { return entry.Get() == page; });
}

// Drops dead entries along with the page, so a caller needs no separate Prune for this list.
void Remove(PageList& list, const UIBasePage* page) {
    std::erase_if(list, [page](const auto& entry) { return !entry || entry.Get() == page; });
}

std::vector<UIBasePage*> Live(const PageList& list) {
    std::vector<UIBasePage*> out;
    for (const auto& entry : list) {
        if (UIBasePage* page = entry.Get()) {
            out.push_back(page);
        }
    }
    return out;
}

}  // namespace

UIManager& RequireUIManager() {
    if (UIManager* manager = UIManager::Instance()) {
        return *manager;
    }
    throw std::logic_error("The page manager has been destroyed");
}

std::string UIManager::GetUIName(std::string_view uiPath) {
    // A path that ends in a slash gives an empty name.
    const size_t slash = uiPath.rfind('/');
    return std::string(slash == std::string_view::npos ? uiPath : uiPath.substr(slash + 1));
}

// --- start and scene changes ---

void UIManager::OnSingletonAwake() {
    CreateCanvases();
    JoinSceneUIToCache();
    // Subscribed here rather than on the first frame: when the manager comes up while a
    // scene activates (from the start scene's entry component), that scene's own load
    // event must reach it too, or its pages would never be adopted.
    m_sceneLoaded = Engine::SceneManager::sceneLoaded().Connect(
        [this](Engine::Scene, Engine::LoadSceneMode) { OnSceneLoad(); });
    m_sceneUnloaded =
        Engine::SceneManager::sceneUnloaded().Connect([this](Engine::Scene) { OnSceneUnloaded(); });
}

void UIManager::OnSingletonDestory() {
    // Both handlers capture this, so they are cut before the manager goes away.
    m_sceneLoaded.Disconnect();
    m_sceneUnloaded.Disconnect();
}

void UIManager::CreateCanvases() {
    Engine::SceneObject* root = Engine::SceneObject::Create("UIRoot");
    Engine::DontDestroyOnLoad(root);
    // Set before the loop, because GetCanvas hangs each canvas below m_Root; the root survives
    // scene loads and its canvases with it.
    m_Root = root;
    for (E_UILayer layer : kAllUILayers) {
        GetCanvas(layer);
    }
}

Engine::Canvas* UIManager::GetCanvas(E_UILayer uiLayer) {
    // The Ref is empty for a layer not used yet and also for a canvas that was destroyed, so a
    // lost canvas is replaced at the next request.
    if (Engine::Canvas* canvas = m_Canvas[uiLayer].Get()) {
        return canvas;
    }
    Engine::Canvas* canvas = CreateCanvas(uiLayer);
    m_Canvas[uiLayer] = canvas;
    if (Engine::SceneObject* root = m_Root.Get()) {
        canvas->sceneObject()->SetParent(root, false);
    }
    // Pages parked below the inactive canvas disappear without a change to their own active flag.
    if (uiLayer == E_UILayer::Hidden) {
        canvas->sceneObject()->SetActive(false);
    }
    return canvas;
}

Engine::Canvas* UIManager::CreateCanvas(E_UILayer uiLayer) {
    const std::string name = UIUtility::CanvasName(uiLayer);
    // A canvas that already carries the layer's name is adopted instead of making a second one.
    // One that is being destroyed is passed over, since it would leave the layer empty soon after.
    for (Engine::Canvas* existing : Engine::FindObjectsOfType<Engine::Canvas>(true)) {
        if (existing->sceneObject()->name() == name && !existing->IsBeingDestroyed()) {
            return existing;
        }
    }
    return UIUtility::CreateCanvas(uiLayer);
}

void UIManager::JoinSceneUIToCache() {
    // The canvases outlive a scene but its camera may not, so the current main camera is assigned
    // again on each pass.
    Engine::Camera* camera = Engine::Camera::main();
    for (auto& [layer, canvas] : m_Canvas) {
        if (Engine::Canvas* c = canvas.Get()) {
            c->worldCamera = camera;
        }
    }
    // Held as Refs because the OnCreate of one page may destroy another that is still waiting in
    // this list.
    std::vector<Engine::Ref<UIBasePage>> found;
    for (UIBasePage* page : Engine::FindObjectsOfType<UIBasePage>()) {
        found.emplace_back(page);
    }
    for (const auto& ref : found) {
        UIBasePage* page = ref.Get();
        if (page == nullptr || page->IsBeingDestroyed()) {
            continue;
        }
        // Only a page directly below a root canvas is adopted. After the move its parent is a
        // canvas below UIRoot, so the next pass skips it and does not run its OnCreate again.
        Engine::SceneObject* parent = page->sceneObject()->parent();
        if (parent == nullptr || parent->parent() != nullptr ||
            parent->GetComponent<Engine::Canvas>() == nullptr) {
            continue;  // not on a scene's own root canvas (ours hang below UIRoot)
        }
        page->sceneObject()->SetParent(GetCanvas(page->UILayer())->sceneObject(), false);
        AddToPages(page);
        // A page that throws is logged and stays registered, and the remaining scene pages still
        // get their turn.
        try {
            page->m_IsClosed = false;
            page->OnCreate({});
        } catch (const std::exception& e) {
            Engine::Log::Error("The scene page " + page->sceneObject()->name() +
                               " failed to start: " + e.what());
        }
    }
}

void UIManager::OnSceneLoad() {
    // The event handler cannot await, so the adoption runs on its own.
    OnSceneLoadCor().Forget();
}

Engine::Task<> UIManager::OnSceneLoadCor() {
    // The manager's destroy token ends the wait if it goes first.
    Engine::Task<> endOfFrame = Engine::WaitForEndOfFrame(DestroyToken());
    co_await endOfFrame;
    JoinSceneUIToCache();
}

void UIManager::OnSceneUnloaded() {
    // The setting is read at each unload, so a change counts from the next one. The handler
    // ignores which scene went: unloading one of several loaded scenes closes the pages too.
    if (Settings::ProjectSettings::Instance().clearUIOnSceneLoad) {
        CloseAllPages();
    }
}

// --- opening ---

Engine::Task<> UIManager::OpenUIAsync(std::string uiPath, Engine::Args objects) {
    // The resulting Ref is dropped, so a template without a page ends this task normally, with
    // just the warning from CreatePage.
    Engine::Task<Engine::Ref<UIBasePage>> open =
        OpenUIAsync<UIBasePage>(std::move(uiPath), nullptr, std::move(objects));
    co_await open;
}

void UIManager::OpenUIAsyncForget(std::string uiPath, Engine::Args objects) {
    OpenUIAsync(std::move(uiPath), std::move(objects)).Forget();
}

void UIManager::OpenResourcesUI(const std::string& uiPath, Engine::Transform* uiParent,
                                const Engine::Args& objects) {
    OpenResourcesPage(uiPath, uiParent, objects, PageKind::Of<UIBasePage>());
}

Engine::Task<std::shared_ptr<Engine::Template>> UIManager::LoadTemplate(std::string uiPath) {
    Engine::Task<std::shared_ptr<Engine::Template>> load = Res::AddressResTools::LoadPrefab(uiPath);
    std::shared_ptr<Engine::Template> prefab = co_await load;
    // Turning an empty result into an exception lets OpenPage use the template without a check of
    // its own.
    if (!prefab) {
        throw std::runtime_error("The page template '" + uiPath + "' could not be loaded");
    }
    co_return prefab;
}

// Static, with the manager passed as a Ref, because the manager can be destroyed while the
// template loads; self is tested again after the wait. The other arguments are taken by value so
// that they live in the coroutine across the suspension. hasParent remembers whether a parent was
// asked for, since an empty uiParent alone cannot tell "none given" from "destroyed meanwhile".
Engine::Task<Engine::Ref<UIBasePage>> UIManager::OpenPage(Engine::Ref<UIManager> self, std::string uiPath,
                                                          Engine::Ref<Engine::Transform> uiParent,
                                                          bool hasParent, Engine::Args objects,
                                                          PageKind kind) {
    if (!self) {
        throw std::logic_error("The page manager has been destroyed");
    }
    const std::string uiName = GetUIName(uiPath);
    UIBasePage* page = self->GetCacheUI(uiName, kind);
    if (page != nullptr) {
        page = self->ReuseCached(page, uiName, uiParent.Get());
    } else {
        Engine::Task<std::shared_ptr<Engine::Template>> load = LoadTemplate(uiPath);
        std::shared_ptr<Engine::Template> prefab = co_await load;
        if (!self) {
            throw Engine::OperationCanceledException("The page manager was destroyed while '" + uiPath +
                                                     "' loaded");
        }
        if (hasParent && !uiParent) {
            throw std::runtime_error("The parent of page '" + uiPath +
                                     "' was destroyed while its template loaded");
        }
        page = self->CreatePage(*prefab, uiPath, uiName, uiParent.Get(), kind);
        // The template had no page: the empty Ref tells the caller that nothing was opened,
        // without an error.
        if (page == nullptr) {
            co_return Engine::Ref<UIBasePage>();
        }
    }
    self->FinishOpen(page, hasParent, objects);
    co_return Engine::Ref<UIBasePage>(page);
}

// Faults in loading or creating are logged and answered with nullptr. An exception from OnCreate
// is not caught here and reaches the caller through FinishOpen.
UIBasePage* UIManager::OpenResourcesPage(const std::string& uiPath, Engine::Transform* uiParent,
                                         const Engine::Args& objects, PageKind kind) {
    const std::string uiName = GetUIName(uiPath);
    UIBasePage* page = GetCacheUI(uiName, kind);
    if (page != nullptr) {
        page = ReuseCached(page, uiName, uiParent);
    } else {
        std::shared_ptr<Engine::Template> prefab = Engine::Resources::Load<Engine::Template>(uiPath);
        if (!prefab) {
            Engine::Log::Error("The built-in page template '" + uiPath + "' could not be loaded");
            return nullptr;
        }
        try {
            page = CreatePage(*prefab, uiPath, uiName, uiParent, kind);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            return nullptr;
        }
        if (page == nullptr) {
            return nullptr;
        }
    }
    FinishOpen(page, uiParent != nullptr, objects);
    return page;
}

// A hit is taken out of the cache, so two opens cannot receive the same parked page, and the
// caller must place and register it. AddToCache appends and the search starts at the front, so the
// page parked longest is reused first.
UIBasePage* UIManager::GetCacheUI(const std::string& uiName, PageKind kind) {
    auto it = m_Cache.find(uiName);
    if (it == m_Cache.end()) {
        return nullptr;
    }
    PageList& list = it->second;
    Prune(list);
    // A cached page of another class stays parked for the callers that ask for it.
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (kind.accepts(entry->Get())) {
            // Read before the erase, which invalidates the iterator.
            UIBasePage* page = entry->Get();
            list.erase(entry);
            return page;
        }
    }
    return nullptr;
}

UIBasePage* UIManager::ReuseCached(UIBasePage* cachedPage, const std::string& uiName,
                                   Engine::Transform* uiParent) {
    // ClosePages below runs OnClose and OnResume of other pages, which may destroy this one; the
    // Ref shows that afterwards.
    const Engine::Ref<UIBasePage> page(cachedPage);
    // The singleton rule covers registered pages only: opening under an explicit parent closes no
    // other page of that name.
    if (uiParent == nullptr && page->singleton()) {
        ClosePages(uiName);
    }
    if (!page) {
        throw std::runtime_error("The cached page " + uiName + " was destroyed while it was reopened");
    }
    Engine::Transform* target = uiParent != nullptr ? uiParent : GetCanvas(page->UILayer())->transform();
    // Local placement: the page sits in its new canvas as its template placed it.
    page->sceneObject()->SetParent(target->sceneObject(), false);
    // A popup closed while paused is still switched off.
    page->sceneObject()->SetActive(true);
    return page.Get();
}

UIBasePage* UIManager::CreatePage(const Engine::Template& prefab, const std::string& uiPath,
                                  const std::string& uiName, Engine::Transform* uiParent, PageKind kind) {
    // Class, layer and singleton flag are read from the template itself, before an instance
    // exists.
    const UIBasePage* templatePage = prefab.GetComponent<UIBasePage>();
    if (templatePage == nullptr) {
        Engine::Log::Warning("The template '" + uiPath + "' carries no page; nothing was opened");
        return nullptr;
    }
    // Checked before ClosePages, so asking for the wrong class leaves an open page of that name
    // untouched.
    if (!kind.accepts(templatePage)) {
        throw std::logic_error("The template '" + uiPath + "' carries a " +
                               FullTypeNameOf(typeid(*templatePage)) + ", not a " +
                               FullTypeNameOf(*kind.type));
    }
    if (uiParent == nullptr && templatePage->singleton()) {
        ClosePages(uiName);
    }
    Engine::Transform* target =
        uiParent != nullptr ? uiParent : GetCanvas(templatePage->UILayer())->transform();
    Engine::SceneObject* object = prefab.Instantiate(target, false);
    // The object's name is the key under which the page is registered, parked and looked up again
    // on closing, so it must be set before FinishOpen and kept while the page is open.
    object->SetName(uiName);
    return object->GetComponent<UIBasePage>();
}

void UIManager::FinishOpen(UIBasePage* page, bool hasParent, const Engine::Args& objects) {
    Engine::Ref<UIBasePage> ref(page);
    page->m_IsClosed = false;
    // Registration comes before OnCreate, so FindUI already finds the page there and a page that
    // closes itself inside OnCreate is taken out again. AddToPages has put a stack popup on top by
    // the time ResortStackPopups hides the one below.
    if (!hasParent) {
        AddToPages(page);
        if (page->isPopup() && page->isStackPopup()) {
            ResortStackPopups();
        }
    }
    try {
        page->OnCreate(objects);
    } catch (...) {
        // The caller gets the error and no page: none may stay open behind its back.
        if (UIBasePage* failed = ref.Get()) {
            CloseUI(failed);
        }
        throw;
    }
}

Engine::Task<> UIManager::PreloadUI(std::vector<std::string> uiPaths) {
    for (const std::string& uiPath : uiPaths) {
        Engine::Task<std::shared_ptr<Engine::Template>> load = Res::AddressResTools::LoadPrefab(uiPath);
        // Only an empty result is skipped; an exception from the loader ends the run, and the
        // paths after it are not loaded.
        if (!co_await load) {
            Engine::Log::Warning("Preloading the page template '" + uiPath + "' failed");
        }
    }
}

// --- registry and stack ---

void UIManager::AddToCache(UIBasePage* page) {
    PageList& list = m_Cache[page->sceneObject()->name()];
    Prune(list);
    if (!Contains(list, page)) {
        list.emplace_back(page);
    }
}

void UIManager::AddToPages(UIBasePage* page) {
    PageList& list = m_Pages[page->sceneObject()->name()];
    Prune(list);
    if (!Contains(list, page)) {
        list.emplace_back(page);
    }
    // Appending makes the page the top of the stack. The Contains test keeps a page from being
    // stacked twice.
    if (page->isPopup() && page->isStackPopup() && !Contains(m_PopupStack, page)) {
        m_PopupStack.emplace_back(page);
    }
}

// Expects the new popup to be on the stack already. With [A, B] after opening B, index 2 - 2 = 0
// picks A, which is switched off and paused; a single popup covers nothing. Entries further down
// are left as they are.
void UIManager::ResortStackPopups() {
    Prune(m_PopupStack);
    if (m_PopupStack.size() > 1) {
        const Engine::Ref<UIBasePage>& previousTop = m_PopupStack[m_PopupStack.size() - 2];
        previousTop->sceneObject()->SetActive(false);
        previousTop->OnPause();
    }
}

void UIManager::CloseUI(UIBasePage* page) {
    if (page == nullptr || page->m_IsClosed) {
        return;
    }
    // Set before any callback runs, so a Close from within OnResume or OnClose returns at the
    // check above instead of closing twice. It stays set while the page is parked, until
    // FinishOpen clears it.
    page->m_IsClosed = true;
    Engine::Ref<UIBasePage> ref(page);
    if (auto it = m_Pages.find(page->sceneObject()->name()); it != m_Pages.end()) {
        Remove(it->second, page);
    }
    if (page->isPopup() && page->isStackPopup() && Contains(m_PopupStack, page)) {
        Prune(m_PopupStack);
        // Closing C in [A, B, C] picks index 3 - 2 = 1, so B is shown and resumed and [A, B]
        // remains. Closing A or B there resumes nobody, as C still covers the rest.
        if (m_PopupStack.size() > 1 && m_PopupStack.back().Get() == page) {
            // A copy, not a reference: OnResume may change the stack and move its entries.
            const Engine::Ref<UIBasePage> below = m_PopupStack[m_PopupStack.size() - 2];
            below->sceneObject()->SetActive(true);
            below->OnResume();
        }
        // Removed by identity rather than by popping the last entry, because OnResume may have
        // opened another popup on top.
        Remove(m_PopupStack, page);
    }
    if (!ref) {
        return;
    }
    // A std::exception from OnClose is logged and goes no further, so the page is still parked or
    // destroyed below.
    try {
        page->OnClose();
    } catch (const std::exception& e) {
        Engine::Log::Error("The page " + page->sceneObject()->name() + " failed while closing: " + e.what());
    }
    if (!ref) {
        return;
    }
    if (page->cached()) {
        AddToCache(page);
        page->sceneObject()->SetParent(GetCanvas(E_UILayer::Hidden)->sceneObject(), false);
    } else {
        Engine::Destroy(page->sceneObject());
    }
}

void UIManager::ClosePages(const std::string& uiName) {
    auto it = m_Pages.find(uiName);
    if (it == m_Pages.end()) {
        return;
    }
    // Works on a copy because CloseUI removes each page from the registered list. Going backwards
    // closes the newest first: [P1, P2] closes P2, then P1.
    const PageList pages = it->second;
    for (auto entry = pages.rbegin(); entry != pages.rend(); ++entry) {
        if (UIBasePage* page = entry->Get()) {
            CloseUI(page);
        }
    }
    if (auto again = m_Pages.find(uiName); again != m_Pages.end()) {
        again->second.clear();
    }
}

void UIManager::CloseAllPages() {
    // The names are copied because closing runs page code that may add entries to m_Pages. A page
    // opened under a new name meanwhile is not in the copy and stays open.
    std::vector<std::string> names;
    names.reserve(m_Pages.size());
    for (const auto& [name, pages] : m_Pages) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        ClosePages(name);
    }
}

// The page is compared by address and not read, as it is already on its way out. The lists of all
// names are searched for the same reason: its object's name is not asked for.
void UIManager::Forget(UIBasePage* page) {
    for (auto* lists : {&m_Pages, &m_Cache}) {
        for (auto& [name, list] : *lists) {
            Remove(list, page);
        }
    }
    Prune(m_PopupStack);
    // A page that went through CloseUI has left the stack before its object is destroyed, so it
    // ends here and the popup below is not resumed a second time.
    if (!Contains(m_PopupStack, page)) {
        return;
    }
    // Has to be asked before the removal, which makes another popup the last entry.
    const bool wasTop = m_PopupStack.back().Get() == page;
    Remove(m_PopupStack, page);
    if (wasTop && !m_PopupStack.empty()) {
        const Engine::Ref<UIBasePage> top = m_PopupStack.back();
        // When a whole hierarchy goes down, the popup below may be going too and must not be
        // woken. One that is already active needs no second OnResume.
        if (!top->IsBeingDestroyed() && !top->sceneObject()->IsBeingDestroyed() &&
            !top->sceneObject()->activeSelf()) {
            top->sceneObject()->SetActive(true);
            top->OnResume();
        }
    }
}

UIBasePage* UIManager::FindUI(std::string_view name) const {
    auto it = m_Pages.find(name);
    if (it == m_Pages.end()) {
        return nullptr;
    }
    // With several open pages of one name, the one registered first that still lives is returned.
    for (const auto& entry : it->second) {
        if (UIBasePage* page = entry.Get()) {
            return page;
        }
    }
    return nullptr;
}

std::vector<UIBasePage*> UIManager::PopupStack() const {
    // Listed from the bottom popup to the top one.
    return Live(m_PopupStack);
}

std::vector<UIBasePage*> UIManager::OpenPages(std::string_view name) const {
    auto it = m_Pages.find(name);
    return it == m_Pages.end() ? std::vector<UIBasePage*>{} : Live(it->second);
}

std::vector<UIBasePage*> UIManager::CachedPages(std::string_view name) const {
    // An unknown name gives an empty vector and adds no list to the cache.
    auto it = m_Cache.find(name);
    return it == m_Cache.end() ? std::vector<UIBasePage*>{} : Live(it->second);
}

}  // namespace OrlinFramework::UI
