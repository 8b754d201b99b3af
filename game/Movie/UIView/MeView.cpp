/*
 * Opens the withdraw page once, inside the tab's content, and refreshes it on later showings.
 * Opening is asynchronous: a Show that comes too early finds `page` empty, and LoadPage makes up
 * for it on arrival.
 */
#include "game/Movie/UIView/MeView.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UIView {

void MeView::InitUI() {
    // Set before the load starts, so that a load finishing at once cannot have its false
    // overwritten.
    m_loading = true;
    LoadPage(Engine::Ref<MeView>(this)).Forget();
}

void MeView::Show() {
    UIBaseView::Show();
    if (Redeem::UIWithDrawPage* withdraw = page.Get()) {
        withdraw->OnPageShow();
    }
    // Still loading: the page refreshes itself when it arrives, if the tab is still shown.
}

Engine::Task<> MeView::LoadPage(Engine::Ref<MeView> self) {
    Engine::Ref<Redeem::UIWithDrawPage> loaded;
    try {
        OrlinFramework::UI::UIManager& manager = OrlinFramework::UI::RequireUIManager();
        Engine::Task<Engine::Ref<Redeem::UIWithDrawPage>> open = manager.OpenUIAsync<Redeem::UIWithDrawPage>(
            Redeem::UIWithDrawPage::kPath, self->Content.Get(), {});
        loaded = co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("MeView: the withdraw page did not open: ") + e.what());
    }
    // Reached after a failure too: loading then ends with `page` empty, and Show does no more than
    // the base class.
    MeView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    view->m_loading = false;
    view->page = loaded;
    if (Redeem::UIWithDrawPage* withdraw = loaded.Get()) {
        if (view->IsShown()) {
            withdraw->OnPageShow();
        }
    }
}

void RegisterMeView(Engine::ComponentRegistry& registry) {
    registry.Register<MeView>("Movie.UIView.MeView").Base<UIBaseView>();
}

}  // namespace Movie::UIView
