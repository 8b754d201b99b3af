/*
 * Runs the WeChat binding window: a tap on the bind button starts a server binding as a coroutine,
 * shows a toast with the outcome, then reports the result and closes the window. The close button
 * takes the same way out with a result of false, so both paths meet in Finish. m_binding spans the
 * whole server call and turns away further taps until it ends.
 */
#include "game/Config/LinkWeChatWindow.hpp"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

void LinkWeChatWindow::Awake() {
    UIBasePage::Awake();
    using OrlinFramework::UI::UIExtensionReactive;
    if (Engine::Button* button = bindButton.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnBindButtonClicked(); }, this, 0.5f);
    }
    if (Engine::Button* button = closeButton.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnCloseButtonClicked(); }, this, 0.5f);
    }
}

void LinkWeChatWindow::OnBindButtonClicked() {
    BindAsync().Forget();
}

Engine::Task<> LinkWeChatWindow::BindAsync() {
    return Bind(Engine::Ref<LinkWeChatWindow>(this));
}

// Static and handed a Ref because the window can be destroyed while the server answers; after the
// co_await it is reached through self alone.
Engine::Task<> LinkWeChatWindow::Bind(Engine::Ref<LinkWeChatWindow> self) {
    if (self.Get() == nullptr || self->m_binding) {
        co_return;  // one binding at a time: a second tap waits for the first
    }
    self->m_binding = true;
    std::optional<Movie::Server::BindResponse> bound;
    try {
        Engine::Task<std::optional<Movie::Server::BindResponse>> call = Movie::Server::ServerManager::Bind();
        bound = co_await call;
    } catch (const std::exception& e) {
        // bound stays empty here, so an exception and an answer without a value both end in the
        // failure toast.
        Engine::Log::Error(std::string("LinkWeChatWindow: the binding failed: ") + e.what());
    }
    Movie::Server::ServerToast::Show(bound ? kBoundToast : kFailedToast);
    if (LinkWeChatWindow* window = self.Get()) {
        // Cleared before Finish, since Finish closes the window.
        window->m_binding = false;
        window->Finish(bound.has_value());
    }
}

void LinkWeChatWindow::OnCloseButtonClicked() {
    Finish(false);
}

void LinkWeChatWindow::Finish(bool bound) {
    if (BindWxCallBack) {
        BindWxCallBack(bound);
    }
    Close();
}

void RegisterLinkWeChatWindow(Engine::ComponentRegistry& registry) {
    registry.Register<LinkWeChatWindow>("LinkWeChatWindow")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("bindButton", &LinkWeChatWindow::bindButton)
        .Field("closeButton", &LinkWeChatWindow::closeButton);
}
