/*
 * Drives the guide popups from opening to the flag that records them as seen. Awake wires the
 * buttons and OnCreate sets the starting scales. The two tab popups share one base, which delays
 * the close button, selects the tab and stores the flag in Close; the derived classes supply only
 * the tab name, the flag and, for the withdraw guide, the cash text. Both buttons of a tab popup
 * end in that same Close.
 */
#include "game/Movie/UI/Common/GuidePopups.hpp"

#include <exception>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Game/Guide/GuideTweens.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::Common {

namespace {

constexpr float kClickSkip = 0.5f;

// A missing button is logged with the page and button name and then skipped, so the other buttons
// of the page still get wired. The handlers passed in capture the page, which is also given as
// owner.
void Wire(Engine::Button* button, const char* page, const char* name, std::function<void()> onClick,
          const Engine::Component* owner) {
    if (button == nullptr) {
        Engine::Log::Error(std::string(page) + ": the template has no " + name);
        return;
    }
    OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(button, std::move(onClick), owner,
                                                                     kClickSkip);
}

void HideContent(const Engine::Ref<Engine::Transform>& content) {
    if (Engine::Transform* t = content.Get()) {
        t->SetLocalScale({0, 0, 0});
    }
}

}  // namespace

void UIGuidePopup::Awake() {
    UIBasePage::Awake();
    Wire(
        StartBtn.Get(), "UIGuidePopup", "StartBtn",
        [this] {
            // The flag is set in the button handler, not in Close, so closing this popup another
            // way does not set it here, unlike the tab popups.
            LocalStorage::UserGuideShow.Set(true);
            Close();
        },
        this);
}

void UIGuidePopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    HideContent(Content);
}

void UIGuideTabPopup::Awake() {
    UIBasePage::Awake();
    Wire(
        WithDrawBtn.Get(), "UIGuideTabPopup", "WithDrawBtn", [this] { OnMainButton(); }, this);
    Wire(
        CloseDrawBtn.Get(), "UIGuideTabPopup", "CloseDrawBtn", [this] { Close(); }, this);
}

void UIGuideTabPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    HideContent(Content);
    // Scaled to zero rather than deactivated, so the tween in ShowCloseButtonLater can grow it
    // from nothing to full size.
    if (Engine::Button* close = CloseDrawBtn.Get()) {
        close->transform()->SetLocalScale({0, 0, 0});
    }
    ShowCloseButtonLater(Engine::Ref<UIGuideTabPopup>(this)).Forget();
}

// Static with a Ref for the same reason as any task that outlives a call: the popup can be closed
// and destroyed during the 3 second wait, so it is looked up again before the button is touched.
Engine::Task<> UIGuideTabPopup::ShowCloseButtonLater(Engine::Ref<UIGuideTabPopup> self) {
    try {
        Engine::Task<> wait = self->Delay(kCloseButtonDelay);
        co_await wait;
    } catch (const std::exception&) {
        co_return;  // closed before the close button was due
    }
    if (UIGuideTabPopup* page = self.Get()) {
        if (Engine::Button* close = page->CloseDrawBtn.Get()) {
            Movie::Game::Guide::TweenScale(close->transform(), {1, 1, 1}, 0.25f);
        }
    }
}

// Without a main screen the tab stays as it is, but the popup still closes and its flag is still
// set.
void UIGuideTabPopup::OnMainButton() {
    if (CommonUIController* bars = CommonUIController::Instance()) {
        bars->OnToogleClick(TabName());
    } else {
        Engine::Log::Warning(std::string("UIGuideTabPopup: no main screen to select ") + TabName());
    }
    Close();
}

// Both buttons come through this override. The guard makes a second call do nothing, and the flag
// is stored before the base closes the page.
void UIGuideTabPopup::Close() {
    if (IsClosed()) {
        return;
    }
    SetShownFlag();
    UIBasePage::Close();
}

const char* UIGuideCardPopup::TabName() const {
    return CommonUIController::kDrawView;
}

void UIGuideCardPopup::SetShownFlag() const {
    LocalStorage::UserGuideCard.Set(true);
}

// The base call comes first because it hides the content and starts the close button's delay; the
// cash text is added to that.
void UIGuideWithDrawPopup::OnCreate(const Engine::Args& objects) {
    UIGuideTabPopup::OnCreate(objects);
    if (Engine::Text* cash = CashInfo.Get()) {
        // The stored cash is in hundredths of the unit shown. The cast comes before the division,
        // so 1250 gives 12.5; an integer division would drop the fraction.
        const float yuan = static_cast<float>(Data::PlayerData::Instance().Cash().Value()) / 100.0f;
        cash->SetText(Engine::Format("<color=yellow>{0}</color>元", yuan));
    }
}

const char* UIGuideWithDrawPopup::TabName() const {
    return CommonUIController::kMeView;
}

void UIGuideWithDrawPopup::SetShownFlag() const {
    LocalStorage::UserGuideWithDraw.Set(true);
}

void RegisterGuidePopups(Engine::ComponentRegistry& registry) {
    registry.Register<UIGuidePopup>("Movie.UI.Common.UIGuidePopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("Content", &UIGuidePopup::Content)
        .Field("StartBtn", &UIGuidePopup::StartBtn);
    // The base named here is UIBasePage, not UIGuideTabPopup, so the shared fields are listed for
    // each tab popup. A field added to UIGuideTabPopup needs an entry in both registrations.
    registry.Register<UIGuideCardPopup>("Movie.UI.Common.UIGuideCardPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("Content", &UIGuideCardPopup::Content)
        .Field("WithDrawBtn", &UIGuideCardPopup::WithDrawBtn)
        .Field("CloseDrawBtn", &UIGuideCardPopup::CloseDrawBtn);
    registry.Register<UIGuideWithDrawPopup>("Movie.UI.Common.UIGuideWithDrawPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("Content", &UIGuideWithDrawPopup::Content)
        .Field("WithDrawBtn", &UIGuideWithDrawPopup::WithDrawBtn)
        .Field("CloseDrawBtn", &UIGuideWithDrawPopup::CloseDrawBtn)
        .Field("CashInfo", &UIGuideWithDrawPopup::CashInfo);
}

}  // namespace Movie::UI::Common
