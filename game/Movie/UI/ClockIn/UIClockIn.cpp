/*
 * Loads the clock-in counts from the server and turns them into the page's texts, day items and,
 * on completion, a popup. OnCreate prepares the items and starts Load, which shows the loading
 * animation, waits for the server and then calls ShowState. A failed load closes the page with a
 * toast. A stored flag keeps the completion popup from opening again on later loads of the same
 * finished day. The popup's callback and the day items' taps both lead back to closing this page.
 */
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UIView/ViewController.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::UI::ClockIn {
namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

}  // namespace

void UIClockIn::Awake() {
    UIBasePage::Awake();
    if (Engine::Button* back = backBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            back, [this] { OnBackBtnClicked(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UIClockIn: the template has no backBtn; the page cannot be left");
    }
}

void UIClockIn::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // The number comes from the slot, not from a running count, so an empty slot 4 leaves out day
    // 5 and the next item is still day 6. This has to precede Init, because ShowState lights
    // segments through the paths set here.
    for (size_t i = 0; i < SignItems.size(); ++i) {
        SignInItem* item = SignItems[i].Get();
        if (item == nullptr) {
            continue;
        }
        item->SetDay(static_cast<int32_t>(i) + 1);
        item->UIClockIn = this;
        // With fewer segments than days, the surplus items get an empty reference, and LightOn
        // then skips the segment.
        item->path = i < PathItems.size() ? PathItems[i] : Engine::Ref<PathItem>();
    }
    Init();
}

void UIClockIn::Init() {
    InitAsync().Forget();
}

Engine::Task<> UIClockIn::InitAsync() {
    return Load(Engine::Ref<UIClockIn>(this));
}

bool UIClockIn::IsAwardDay(int32_t day) {
    return day == 3 || day == 7 || day == 15 || day == 30;
}

// Static with a Ref parameter: the coroutine keeps its own copy across the awaits, whereas a plain
// this could dangle if the page were destroyed while the server call is pending.
Engine::Task<> UIClockIn::Load(Engine::Ref<UIClockIn> self) {
    SetActive(self->loadingAnim, true);
    std::optional<Server::ClockInInfoResponse> info;
    try {
        Engine::Task<std::optional<Server::ClockInInfoResponse>> call = Server::ServerManager::ClockInInfo();
        info = co_await call;
    } catch (const std::exception& e) {
        // The exception ends here and info stays empty, so a thrown error and an empty response
        // take the same failure path below.
        Engine::Log::Warning(std::string("UIClockIn: the clock-in state did not load: ") + e.what());
    }
    // The page must be looked up again after the wait. It may have been destroyed, or closed but
    // still present, and in both cases nothing more may be shown.
    UIClockIn* page = self.Get();
    if (page == nullptr || page->IsClosed()) {
        co_return;
    }
    if (!info) {
        page->Close();
        Common::UIToastPopup::Show(kLoadFailedToast);
        co_return;
    }
    SetActive(page->scrollArea, true);
    SetActive(page->loadingAnim, false);

    // The server's clock_in_day is taken as not counting today. With need 5, today 3 and 6 days, 2
    // videos are left and days is 6. With today 7, the min caps the count, so 0 are left rather
    // than -2, and days becomes 7, an award day.
    const int32_t need = info->need_rv_count;
    const int32_t videosLeft = need - std::min(need, info->today_rv_count);
    const bool todayComplete = info->today_rv_count >= need;
    const int32_t days = info->clock_in_day + (todayComplete ? 1 : 0);
    page->ShowState(videosLeft, days);

    // An unfinished day re-arms the popup, so it can open when a later load finds the count
    // reached.
    if (!todayComplete) {
        LocalStorage::IsClockInCompleteShowedToday.Set(false);
        co_return;
    }
    if (LocalStorage::IsClockInCompleteShowedToday()) {
        co_return;
    }
    // Stored before the await, so another load that runs while the popup is opening does not open
    // a second one.
    LocalStorage::IsClockInCompleteShowedToday.Set(true);
    OrlinFramework::UI::UIManager* manager = OrlinFramework::UI::UIManager::Instance();
    if (manager == nullptr) {
        co_return;
    }
    // The argument must be a plain bool, since the popup reads it with any_cast<bool>, which does
    // not convert from other types.
    try {
        Engine::Task<Engine::Ref<UIClockInCompletePopup>> open = manager->OpenUIAsync<UIClockInCompletePopup>(
            kCompletePopupPath, nullptr, Engine::Args{IsAwardDay(days)});
        const Engine::Ref<UIClockInCompletePopup> popup = co_await open;
        if (UIClockInCompletePopup* p = popup.Get()) {
            // The callback holds a Ref instead of a pointer, because the popup may outlive the
            // page; a page already gone makes it do nothing.
            p->onPopupClose = [self] {
                if (UIClockIn* clockIn = self.Get()) {
                    clockIn->Close();
                }
            };
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("UIClockIn: the completion popup did not open: ") + e.what());
    }
}

void UIClockIn::ShowState(int32_t videosLeft, int32_t days) {
    if (Engine::Text* left = RedpackCountToday.Get()) {
        left->SetText(Engine::Format("还需看<color=#fff>{0}</color>个视频完成今日打卡", videosLeft));
    }
    // Padded to two digits, so 4 shows as 04. Both texts are written before the range check and
    // therefore appear even for a count the track cannot show.
    if (Engine::Text* signedDays = signedDayText.Get()) {
        signedDays->SetText(Engine::Format("{0:D2}", days));
    }
    // A count the track cannot show leaves the items as the template has them.
    if (days < 0 || days > kTrackDays) {
        return;
    }
    for (size_t i = 0; i < SignItems.size(); ++i) {
        SignInItem* item = SignItems[i].Get();
        if (item == nullptr) {
            continue;
        }
        // Item index stands for day index + 1. With days 4, items 0 to 3 light up, item 4 (day 5)
        // gets the tip and the rest are off. With 0 the first item gets the tip; with 30 a full
        // track is lit and has no tip.
        const auto index = static_cast<int32_t>(i);
        if (index < days) {
            item->LightOn();
        } else if (index == days) {
            item->ShowTip();
        } else {
            item->LightOff();
        }
    }
}

// The page closes even when there is no view controller to switch the tab.
void UIClockIn::ToWithDrawPage() {
    if (UIView::ViewController* views = UIView::ViewController::Instance()) {
        views->ShowView(UIView::ViewType::MeType);
    }
    Close();
}

void UIClockIn::OnBackBtnClicked() {
    Close();
}

// SignItems and PathItems are separate lists that OnCreate pairs by index, so both must be kept in
// day order.
void RegisterUIClockIn(Engine::ComponentRegistry& registry) {
    registry.Register<UIClockIn>("Movie.UI.ClockIn.UIClockIn")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("backBtn", &UIClockIn::backBtn)
        .Field("SignItems", &UIClockIn::SignItems)
        .Field("PathItems", &UIClockIn::PathItems)
        .Field("signedDayText", &UIClockIn::signedDayText)
        .Field("RedpackCountToday", &UIClockIn::RedpackCountToday)
        .Field("loadingAnim", &UIClockIn::loadingAnim)
        .Field("scrollArea", &UIClockIn::scrollArea);
}

}  // namespace Movie::UI::ClockIn
