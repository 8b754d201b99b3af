/*
 * Shows that today is complete and sends the player on through a single button. The opener's bool
 * decides both the caption and the tab that the button selects. The clock-in page attaches
 * onPopupClose only after the popup has opened, and the click runs it before the popup closes
 * itself.
 */
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"

#include <any>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie::UI::ClockIn {

void UIClockInCompletePopup::Awake() {
    UIBasePage::Awake();
    // The template's create clip brings the content in.
    if (Engine::Transform* content = Content.Get()) {
        content->SetLocalScale({0, 0, 0});
    }
    if (Engine::Button* start = StartBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            start, [this] { OnClickStartBtn(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UIClockInCompletePopup: the template has no StartBtn; the popup cannot be left");
    }
}

void UIClockInCompletePopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    if (objects.empty()) {
        return;
    }
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument leaves _isAward false and the popup still opens. Without an award the template's
    // caption stays.
    if (const bool* award = std::any_cast<bool>(&objects[0])) {
        _isAward = *award;
    } else {
        Engine::Log::Warning("UIClockInCompletePopup: the argument is not a flag; no award shown");
    }
    if (_isAward) {
        if (Engine::Text* label = StartBtnText.Get()) {
            label->SetText("去提现");
        }
    }
}

// The tab is switched first, then the clock-in page and the popup close. The callback is run by
// this handler, not by Close, so closing the popup another way leaves the clock-in page open.
void UIClockInCompletePopup::OnClickStartBtn() {
    if (UIView::ViewController* views = UIView::ViewController::Instance()) {
        views->ShowView(_isAward ? UIView::ViewType::MeType : UIView::ViewType::MovieType);
    }
    if (onPopupClose) {
        onPopupClose();
    }
    Close();
}

// Neither _isAward nor onPopupClose is registered, as both are supplied at run time by the code
// that opens the popup.
void RegisterUIClockInCompletePopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIClockInCompletePopup>("Movie.UI.ClockIn.UIClockInCompletePopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("Content", &UIClockInCompletePopup::Content)
        .Field("StartBtn", &UIClockInCompletePopup::StartBtn)
        .Field("StartBtnText", &UIClockInCompletePopup::StartBtnText);
}

}  // namespace Movie::UI::ClockIn
