/*
 * Shows the scratch cards with a countdown that renews them. When the countdown runs out it calls
 * Show, which starts the next countdown and a new fetch, so a visible tab keeps itself up to date.
 * Two members keep overlapping coroutines in order: _isTiking admits one countdown at a time, and
 * _buildGeneration lets only the newest request fill the list. Both coroutines hold a Ref and look
 * the view up again after a wait. Opening a card switches the list off, and ShowList switches it
 * on again.
 */
#include "game/Movie/UIView/DrawView.hpp"

#include <exception>
#include <optional>

#include "engine/assets/Template.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Text.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/ConfigManager.hpp"
#include "game/Movie/Draw/CardEvents.hpp"
#include "game/Movie/Draw/ScratchPage.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/CommonUIController.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::UIView {
namespace {

constexpr double kTickSeconds = 1.0;

// Accepts null so that callers can pass Ref::Get() directly, even for an object that was not set
// or is destroyed.
void SetActive(Engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void DrawView::InitUI() {
    if (Draw::ScratchPage* page = scratchPage.Get()) {
        page->drawView = Engine::Ref<DrawView>(this);
    }
}

void DrawView::Show() {
    UIBaseView::Show();
    // The configuration is read for the log alone, so a missing reward tier must not keep the tab
    // from opening.
    try {
        Engine::Log::Info(Engine::Format("=======当前配置{0}",
                                         ConfigManager::Instance().CurrentRewardConfig().CardCashMax));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("DrawView: no reward tier loaded: ") + e.what());
    }
    // Hide does not stop the countdown. Without this flag, each return to the tab would add
    // another one writing to the same text.
    if (!_isTiking) {
        _isTiking = true;
        CardTimeTik(Engine::Ref<DrawView>(this)).Forget();
    }
    InitCards().Forget();
    if (UI::CommonUIController* controller = UI::CommonUIController::Existing()) {
        controller->InitCardRedDot();
    }
}

void DrawView::Hide() {
    UIBaseView::Hide();
    if (Draw::ScratchPage* page = scratchPage.Get()) {
        page->Hide();
    }
}

// Counts to the first of the three times still ahead. At 11:59:30 the result is 30. At 12:00:00
// sharp the first comparison fails and the result is 21600, the six hours to 18:00, so a countdown
// started right at a refresh time gets a full period and not 0.
int32_t DrawView::SecondsToRefresh(int64_t nowStamp, const Engine::DateTime& deviceToday) {
    using OrlinFramework::Utility;
    const int64_t t12 = Utility::DateTimeToUnixTimeStamp(deviceToday.AddHours(12));
    const int64_t t18 = Utility::DateTimeToUnixTimeStamp(deviceToday.AddHours(18));
    const int64_t t24 = Utility::DateTimeToUnixTimeStamp(deviceToday.AddDays(1));
    if (nowStamp < t12) {
        return static_cast<int32_t>(t12 - nowStamp);
    }
    if (nowStamp < t18) {
        return static_cast<int32_t>(t18 - nowStamp);
    }
    if (nowStamp < t24) {
        return static_cast<int32_t>(t24 - nowStamp);
    }
    return 0;
}

int32_t DrawView::totalSec() const {
    return SecondsToRefresh(Server::ServerManager::ServerTime().NowStamp(), Engine::DateTime::Today());
}

void DrawView::ShowCountdown(int64_t seconds) {
    if (Engine::Text* text = timeText.Get()) {
        // For 3725 seconds: 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5 seconds,
        // shown as 01:02:05.
        const int64_t hours = seconds / 3600;
        const int64_t minutes = (seconds - hours * 3600) / 60;
        text->SetText(Engine::Format("刷新时间{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds % 60));
    }
}

// Counts down to the refresh time it started with and rebuilds the list there. When the
// server's time is already past the device's day there is no refresh time to count to:
// it waits a few seconds before it shows the view again, so it never spins in a frame.
Engine::Task<> DrawView::CardTimeTik(Engine::Ref<DrawView> self) {
    const auto& clock = Server::ServerManager::ServerTime();
    int64_t refreshAt = 0;
    if (DrawView* view = self.Get()) {
        const int32_t seconds = view->totalSec();
        if (seconds <= 0) {
            // _isTiking stays true during this wait, so showing the tab meanwhile starts no second
            // countdown.
            co_await Engine::Delay(kEndOfDayWaitSeconds, Engine::TimeKind::Realtime);
            if (DrawView* again = self.Get()) {
                // Must be cleared before Show, which starts a new countdown only while the flag is
                // false. The end of the loop below keeps the same order.
                again->_isTiking = false;
                if (again->IsShown()) {
                    again->Show();
                }
            }
            co_return;
        }
        // The target is fixed once. Asking totalSec at each tick would never reach 0 at noon: it
        // would jump from 1 to 21600 and the refresh would be missed.
        refreshAt = clock.NowStamp() + seconds;
    }
    while (DrawView* view = self.Get()) {
        // Taken from the clock instead of counted down, so late ticks do not add up to an error.
        const int64_t left = refreshAt - clock.NowStamp();
        if (left <= 0) {
            view->_isTiking = false;
            // A view on another tab rebuilds when it is shown next.
            if (view->IsShown()) {
                view->Show();
            }
            co_return;
        }
        view->ShowCountdown(left);
        // Real time, so the countdown does not depend on the scale of game time.
        co_await Engine::Delay(kTickSeconds, Engine::TimeKind::Realtime);
    }
}

Engine::Task<> DrawView::InitCards() {
    // The new number makes earlier builds stale. If a second call comes while build 1 waits for
    // its reply, the member is 2, and build 1 finds the difference and leaves.
    return BuildCards(Engine::Ref<DrawView>(this), ++_buildGeneration);
}

Engine::Task<> DrawView::BuildCards(Engine::Ref<DrawView> self, uint64_t generation) {
    DrawView* view = self.Get();
    if (view == nullptr) {
        co_return;
    }
    SetActive(view->loadingAnim.Get(), true);
    SetActive(view->expectImg.Get(), false);  // the spinner takes the empty state's place
    // The old cards go before the request is sent, so they cannot be opened while the reply is
    // under way.
    for (auto it = view->cardList.rbegin(); it != view->cardList.rend(); ++it) {
        if (Engine::SceneObject* card = it->Get()) {
            Engine::Log::Info("=======DestroyCards");
            Engine::Destroy(card);
        }
    }
    view->cardList.clear();

    Engine::Task<std::optional<Server::ScratchCardInfoResponse>> call =
        Server::ServerManager::ScratchCardInfo();
    const std::optional<Server::ScratchCardInfoResponse> response = co_await call;
    // The earlier pointer may dangle after the wait. From here on nothing suspends, so one lookup
    // serves to the end.
    view = self.Get();
    // A later rebuild owns the list now; without a reply the loading animation stays.
    if (view == nullptr || generation != view->_buildGeneration || !response) {
        co_return;
    }
    SetActive(view->loadingAnim.Get(), false);
    Engine::Log::Info(Engine::Format("=======InitCards:{0}个", static_cast<int32_t>(response->items.size())));
    SetActive(view->expectImg.Get(), response->items.empty());
    Engine::Transform* parent = view->scrollviewContent.Get();
    if (view->cardPrefab == nullptr || parent == nullptr) {
        Engine::Log::Error("DrawView: no card template or list to put the cards in");
        co_return;
    }
    for (const Server::ScratchCardInfo& entry : response->items) {
        // A card the local table does not know is left out, and the rest of the list is still
        // built.
        const std::optional<CardConfig> config = ConfigManager::Instance().GetCardConfigInfo(entry.id);
        if (!config) {
            Engine::Log::Error(
                Engine::Format("DrawView: the server's card {0} is not in the card table", entry.id));
            continue;
        }
        Engine::SceneObject* card = view->cardPrefab->Instantiate(parent);
        // Recorded at once, so the next rebuild destroys this card even if it gets no picture or
        // has no CardItem.
        view->cardList.emplace_back(card);
        std::shared_ptr<Engine::Sprite> picture;
        // Ids count from 1, so card 3 takes the picture at index 2. The lower bound matters as
        // much as the upper: id 0 would pass the size test and then wrap round to a huge index.
        // Outside the range the card is still made, with a null picture.
        if (entry.id >= 1 && static_cast<size_t>(entry.id) <= view->cardSpriteList.size()) {
            picture = view->cardSpriteList[static_cast<size_t>(entry.id) - 1];
        } else {
            Engine::Log::Warning(Engine::Format("DrawView: no card picture for card {0}", entry.id));
        }
        if (CardItem* item = card->GetComponent<CardItem>()) {
            // The server sends these flags as numbers; any value other than 1 counts as false.
            item->Init(*config, std::move(picture), entry.is_first == 1, entry.is_free == 1);
        }
    }
    // An opened card may have left the list switched off, so a finished build switches it on.
    view->ShowList();
}

void DrawView::ShowList() {
    if (Engine::Transform* list = scrollviewContent.Get()) {
        list->sceneObject()->SetActive(true);
    }
}

void DrawView::OpenScratchPage(const CardConfig& cardCfg, bool isFirst) {
    Engine::Log::Info("=======打开刮刮卡页面");
    if (Engine::Transform* list = scrollviewContent.Get()) {
        list->sceneObject()->SetActive(false);
    }
    if (Draw::ScratchPage* page = scratchPage.Get()) {
        page->Show(cardCfg, isFirst);
    }
    // The stored flag is cleared on the first opening, so later openings send no CUS_CARD_SHOW
    // from here.
    if (LocalStorage::IsFirstOpenDraw()) {
        LocalStorage::IsFirstOpenDraw.Set(false);
        Draw::SendCardEvent(Util::EventKeys::CUS_CARD_SHOW);
    }
}

// cardList is not registered: BuildCards fills it at run time.
void RegisterDrawView(Engine::ComponentRegistry& registry) {
    registry.Register<DrawView>("Movie.UIView.DrawView")
        .Base<UIBaseView>()
        .Field("scrollviewContent", &DrawView::scrollviewContent)
        .Field("scratchPage", &DrawView::scratchPage)
        .Field("cardPrefab", &DrawView::cardPrefab)
        .Field("timeText", &DrawView::timeText)
        .Field("expectImg", &DrawView::expectImg)
        .Field("loadingAnim", &DrawView::loadingAnim)
        .Field("cardSpriteList", &DrawView::cardSpriteList);
}

}  // namespace Movie::UIView
