/*
 * Shows a short text for kShowSeconds and then closes it. Show starts ShowAsync without waiting;
 * ShowAsync opens the page with the message as its argument, which OnCreate writes to the label,
 * and then runs the timer against the page's lifetime.
 */
#include "game/Movie/UI/Common/UIToastPopup.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::Common {

void UIToastPopup::Show(std::string message) {
    ShowAsync(std::move(message)).Forget();
}

Engine::Task<> UIToastPopup::ShowAsync(std::string message) {
    // Named arguments and tasks: GCC 12 mishandles temporaries inside an await expression.
    Engine::Args args;
    // OnCreate reads the message back from position 0, so it must stay the first argument.
    args.emplace_back(std::move(message));
    Engine::Task<Engine::Ref<UIToastPopup>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIToastPopup>(kPath, nullptr, std::move(args));
    Engine::Ref<UIToastPopup> page = co_await open;
    // Without a page there is no destroy token to wait on and nothing to close.
    if (!page) {
        co_return;
    }
    try {
        Engine::Task<> shown = Engine::Delay(kShowSeconds, Engine::TimeKind::Scaled, page->DestroyToken());
        co_await shown;
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // a newer toast replaced this one, which is gone already
    }
    // The reference is tested a second time because the page can disappear while the coroutine is
    // suspended.
    if (page) {
        page->Close();
    }
}

void UIToastPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    if (Engine::Text* label = MessageLbl.Get()) {
        label->SetText(Engine::ArgAt<std::string>(objects, 0));
    } else {
        Engine::Log::Warning("UIToastPopup: the template has no MessageLbl; the message is not shown");
    }
}

void RegisterUIToastPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIToastPopup>("Movie.UI.Common.UIToastPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("MessageLbl", &UIToastPopup::MessageLbl);
}

}  // namespace Movie::UI::Common
