// The tour's route through the game, from a fresh install: consent and its legal links,
// the network popup (the server stopped for a moment), the loading page, the first
// twenty questions with their guides and popups, the top bar's popups, each tab with
// what it opens, and the next day's rank popup. Every page is reached by taps and drags
// on what the screen shows; a page that does not come up ends the tour with its name.

#include <algorithm>
#include <string>

#include "app/shell/Tour.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/Config/CardItem.hpp"
#include "game/Config/ExchangeWindow.hpp"
#include "game/Config/LinkWeChatWindow.hpp"
#include "game/Config/WithdrawAccountStatus.hpp"
#include "game/Movie/Draw/CardScratcher.hpp"
#include "game/Movie/Draw/ScratchPage.hpp"
#include "game/Movie/LoadingCurtain.hpp"
#include "game/Movie/Lottery.hpp"
#include "game/Movie/Redeem/UILotteryRewardPopup.hpp"
#include "game/Movie/Redeem/UIRedpacketItem.hpp"
#include "game/Movie/Redeem/UIRewardFreePopup.hpp"
#include "game/Movie/Redeem/UIRewardPopup.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Relogin.hpp"
#include "game/Movie/SDK/Ads/AdsButton.hpp"
#include "game/Movie/UI/Challenge/UIChallengeItem.hpp"
#include "game/Movie/UI/Challenge/UIChallengePopup.hpp"
#include "game/Movie/UI/ClockIn/UIClockIn.hpp"
#include "game/Movie/UI/ClockIn/UIClockInCompletePopup.hpp"
#include "game/Movie/UI/Common/GuidePopups.hpp"
#include "game/Movie/UI/Common/UIComboItem.hpp"
#include "game/Movie/UI/Common/UIGameFailPopup.hpp"
#include "game/Movie/UI/Common/UIGameGuide.hpp"
#include "game/Movie/UI/Common/UIGameSuccessPopup.hpp"
#include "game/Movie/UI/Common/UIPrivacyPopup.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/Movie/UI/Common/UISettingPopup.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"
#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"
#include "game/Movie/UI/Leaderboard/UIRankPopup.hpp"
#include "game/Movie/UI/UINetworkPopup.hpp"
#include "game/Movie/UILoading.hpp"
#include "game/Movie/UIView/DrawView.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace MovieQuiz {
namespace {

using namespace Movie;
using Engine::SceneObject;

constexpr const char* kMainScreen = "Canvas/MainScreen";
constexpr const char* kTopBar = "Canvas/MainScreen/TopBar/HLayout/";
constexpr const char* kTabBar = "Canvas/MainScreen/DownBar/";
constexpr int64_t kOneDay = 24 * 60 * 60;
// Questions of the first day: past the guides of questions 2, 7, 9 and 19 and the
// challenge at 14 right answers; the third is answered wrong (the fail popup).
constexpr int32_t kFirstDayQuestions = 21;
constexpr int32_t kWrongQuestion = 3;
// A spotlight guide's mascot, bubble, hole and typed text are all in place by then.
constexpr double kSpotlightSeconds = 4.2;
// Result and reward popups show their second button or close ring 3 s after opening.
constexpr double kLateButtonSeconds = 3.4;

// The open, not closing page or component of type T (shown in the hierarchy).
template <class T>
T* Shown() {
    for (T* found : Engine::FindObjectsOfType<T>()) {
        if (!found->sceneObject()->activeInHierarchy()) {
            continue;
        }
        if constexpr (std::is_base_of_v<OrlinFramework::UI::UIBasePage, T>) {
            if (found->IsClosed() || found->IsBeingDestroyed()) {
                continue;
            }
        }
        return found;
    }
    return nullptr;
}

// The shown page of type T for the next tap; a page gone meanwhile ends the tour by name.
template <class T>
T* Need() {
    if (T* page = Shown<T>()) {
        return page;
    }
    std::string name = "page the tour was on";
    if constexpr (requires { T::kPath; }) {
        name = T::kPath;
    }
    throw TourFailure(name, "it closed before the tour's next tap");
}

// The page's address: the object path of its root.
std::string AddressOf(const Engine::Component* c) {
    return c->sceneObject()->PathFrom(nullptr);
}

// The loading page's curtain over the first frames of the game scene, fading out.
bool CurtainUp() {
    for (const LoadingCurtain* curtain : Engine::FindObjectsOfType<LoadingCurtain>()) {
        if (curtain->group && curtain->group->alpha > 0.0f) {
            return true;
        }
    }
    return false;
}

// Grown in: the object and what it holds at full size (popups scale their content in),
// with no curtain over it.
bool GrownIn(const SceneObject* object) {
    if (object == nullptr || !object->activeInHierarchy() || CurtainUp()) {
        return false;
    }
    if (!AtFullSize(object)) {
        return false;
    }
    for (const char* child : {"Content", "MainContent"}) {
        if (const Engine::Transform* content = object->transform()->Find(child);
            content != nullptr && content->localScale().x < 0.99f) {
            return false;
        }
    }
    return true;
}

// The clock-in page is up and waits for its state.
bool ClockInLoading();

template <class T>
T* ShownGrown() {
    T* page = Shown<T>();
    return page != nullptr && GrownIn(page->sceneObject()) ? page : nullptr;
}

// A toast over the screen (a reward toast, a message): it passes in moments.
bool ToastUp() {
    return Shown<UI::Common::UIRVToastPopup>() != nullptr || Shown<UI::Common::UIToastPopup>() != nullptr;
}

// A watched page, once grown in and with no toast over it.
template <class T>
const SceneObject* ObjectOf() {
    const T* page = ShownGrown<T>();
    return page != nullptr && !ToastUp() ? page->sceneObject() : nullptr;
}

const SceneObject* ObjectOf(const Engine::Ref<Engine::Button>& button) {
    return button ? button->sceneObject() : nullptr;
}

// Waits for a page of type T to show at full size, lets it settle and pictures it
// (with `state` after its address when given). Returns its address.
template <class T>
Engine::Task<std::string> PictureOf(Tour& tour, std::string what, std::string state = "",
                                    double settle = 0.4) {
    Engine::Task<> shown = tour.Until(what, [] { return ShownGrown<T>() != nullptr; });
    co_await shown;
    Engine::Task<> settled = tour.Settle(settle);
    co_await settled;
    T* page = Shown<T>();
    if (page == nullptr) {
        throw TourFailure(what, "it closed before its picture");
    }
    const std::string address = AddressOf(page);
    Engine::Task<> picture = tour.Picture(state.empty() ? address : address + "#" + state);
    co_await picture;
    co_return address;
}

bool UrlOpened(const std::string& part) {
    const std::vector<std::string> urls = Engine::Application::OpenedUrls();
    return std::any_of(urls.begin(), urls.end(),
                       [&](const std::string& u) { return u.find(part) != std::string::npos; });
}

bool ClockInLoading() {
    const auto* page = Shown<UI::ClockIn::UIClockIn>();
    return page != nullptr && !(page->scrollArea && page->scrollArea->activeInHierarchy());
}

// The pages that come up while the quiz is played, pictured the first time each shows.
void WatchTheQuiz(Tour& tour) {
    tour.HoldPlayerWhile([] { return CurtainUp() || ClockInLoading() || ToastUp(); });
    tour.Watch("guide popup", [] { return ObjectOf<UI::Common::UIGuidePopup>(); });
    tour.Watch("card guide popup", [] { return ObjectOf<UI::Common::UIGuideCardPopup>(); });
    for (const char* target : {"challenge", "sign", "rank", "rankSelf", "movie"}) {
        tour.Watch(
            std::string("spotlight guide#") + target,
            [target]() -> const SceneObject* {
                const auto* guide = Shown<UI::Common::UIGameGuide>();
                const bool on =
                    guide != nullptr && guide->target && guide->target->sceneObject()->name() == target;
                return on ? guide->sceneObject() : nullptr;
            },
            kSpotlightSeconds);
    }
    tour.Watch("quiz with a clip", []() -> const SceneObject* {
        for (const UIView::MovieView* view : Engine::FindObjectsOfType<UIView::MovieView>()) {
            if (view->AcceptsAnswer() && Shown<OrlinFramework::UI::UIBasePage>() == nullptr) {
                return view->sceneObject();
            }
        }
        return nullptr;
    });
    tour.Watch(
        "success popup", [] { return ObjectOf<UI::Common::UIGameSuccessPopup>(); }, kLateButtonSeconds);
    tour.Watch(
        "fail popup", [] { return ObjectOf<UI::Common::UIGameFailPopup>(); }, kLateButtonSeconds);
    tour.Watch("combo badge", []() -> const SceneObject* {
        const auto* combo = Shown<UI::Common::UIComboItem>();
        return combo != nullptr ? combo->sceneObject() : nullptr;
    });
    tour.Watch("reward toast", []() -> const SceneObject* {
        const auto* toast = Shown<UI::Common::UIRVToastPopup>();
        return toast != nullptr ? toast->sceneObject() : nullptr;
    });
    tour.Watch("challenge popup", [] { return ObjectOf<UI::UIChallengePopup>(); });
    tour.Watch("clock-in page", []() -> const SceneObject* {
        const auto* page = ShownGrown<UI::ClockIn::UIClockIn>();
        return page != nullptr && !ClockInLoading() ? page->sceneObject() : nullptr;
    });
    tour.Watch("clock-in completion popup", [] { return ObjectOf<UI::ClockIn::UIClockInCompletePopup>(); });
}

// Consent, its legal links, the network popup and the loading page.
Engine::Task<> StartUp(Tour& tour) {
    Engine::Task<std::string> consent = PictureOf<UI::Common::UIPrivacyPopup>(tour, "the consent popup");
    const std::string address = co_await consent;
    for (const auto& [which, part] :
         {std::pair{"user-agreement", "user-agreement"}, {"privacy-policy", "privacy-policy"}}) {
        Engine::Application::ClearOpenedUrls();
        UI::Common::UIPrivacyPopup* popup = Shown<UI::Common::UIPrivacyPopup>();
        const auto& link = std::string(which) == "user-agreement" ? popup->termButton : popup->privacyButton;
        Engine::Task<> tap = tour.Tap(address + "#" + which, ObjectOf(link));
        co_await tap;
        Engine::Task<> opened =
            tour.Until(std::string("the ") + which + " page", [part] { return UrlOpened(part); });
        co_await opened;
        Engine::Task<> settle = tour.Settle(0.3);
        co_await settle;
        Engine::Task<> picture = tour.Picture(address + "#" + which);
        co_await picture;
    }

    // No server while the player agrees: the login fails and the network popup offers a retry.
    tour.Server().stop();
    Engine::Task<> agree = tour.Tap(address, ObjectOf(Need<UI::Common::UIPrivacyPopup>()->agreeButton));
    co_await agree;
    Engine::Task<std::string> network = PictureOf<UI::UINetworkPopup>(tour, "the network popup");
    co_await network;
    tour.Server().start();
    Engine::Task<> retry = tour.Tap("the network popup", ObjectOf(Need<UI::UINetworkPopup>()->reTryBtn));
    co_await retry;

    Engine::Task<> filling = tour.Until("the loading page", [] {
        const UILoading* loading = Shown<UILoading>();
        return loading != nullptr && loading->Progress() > 0.3f && Shown<UI::UINetworkPopup>() == nullptr;
    });
    co_await filling;
    Engine::Task<> picture = tour.Picture(AddressOf(Shown<UILoading>()));
    co_await picture;
}

bool QuizIdle() {
    for (const UIView::MovieView* view : Engine::FindObjectsOfType<UIView::MovieView>()) {
        if (view->AcceptsAnswer()) {
            return true;
        }
    }
    return false;
}

Engine::Task<> BackToTheQuiz(Tour& tour) {
    Engine::Task<> tab = tour.Tap("the quiz tab", std::string(kTabBar) + "MovieViewBtn");
    co_await tab;
    Engine::Task<> idle = tour.Until(
        "the quiz tab", [] { return QuizIdle() && Shown<OrlinFramework::UI::UIBasePage>() == nullptr; });
    co_await idle;
}

// The red-packet bubble over the quiz, and the reward popup it opens (closed: the bubble
// stays and drifts on).
Engine::Task<> Bubble(Tour& tour) {
    Engine::Task<> rising = tour.Until("the red-packet bubble", [] {
        const Redeem::UIRedpacketItem* bubble = Shown<Redeem::UIRedpacketItem>();
        return bubble != nullptr && bubble->transform()->localPosition().y > -200.0f;
    });
    co_await rising;
    const auto* bubble = Shown<Redeem::UIRedpacketItem>();
    Engine::Task<> picture = tour.Picture(AddressOf(bubble) + "#over-the-quiz");
    co_await picture;
    Engine::Task<> tap = tour.Tap("the red-packet bubble", Need<Redeem::UIRedpacketItem>()->sceneObject());
    co_await tap;
    Engine::Task<std::string> popup =
        PictureOf<Redeem::UIRewardPopup>(tour, "the bubble's reward popup", "", kLateButtonSeconds);
    co_await popup;
    Engine::Task<> close =
        tour.Tap("the bubble's reward popup", ObjectOf(Need<Redeem::UIRewardPopup>()->closeButton));
    co_await close;
    Engine::Task<> closed =
        tour.Until("the bubble's reward", [] { return Shown<Redeem::UIRewardPopup>() == nullptr; });
    co_await closed;
}

// The settings popup of the top bar.
Engine::Task<> Settings(Tour& tour) {
    Engine::Task<> open = tour.Tap("the settings popup", std::string(kTopBar) + "Setting");
    co_await open;
    Engine::Task<std::string> popup = PictureOf<UI::Common::UISettingPopup>(tour, "the settings popup");
    co_await popup;
    Engine::Task<> close =
        tour.Tap("the settings popup", ObjectOf(Need<UI::Common::UISettingPopup>()->closeButton));
    co_await close;
}

// The challenge popup of the top bar: the 14-answer row claimed by video, its free reward popup.
Engine::Task<> Challenge(Tour& tour) {
    Engine::Task<> open = tour.Tap("the challenge popup", std::string(kTopBar) + "Challenge");
    co_await open;
    Engine::Task<> shown =
        tour.Until("the challenge popup", [] { return ShownGrown<UI::UIChallengePopup>() != nullptr; });
    co_await shown;
    const UI::UIChallengePopup* popup = Shown<UI::UIChallengePopup>();
    const SceneObject* claim = nullptr;
    for (const auto& item : popup->challengeItems) {
        if (item && item->Get && item->Get->activeInHierarchy()) {
            claim = item->adsButton ? item->adsButton->sceneObject() : item->Get.Get();
            break;
        }
    }
    if (claim == nullptr) {
        throw TourFailure("the challenge reward popup",
                          "no challenge row could be claimed after 14 right answers");
    }
    Engine::Task<> tap = tour.Tap("the challenge reward popup", claim);
    co_await tap;
    Engine::Task<std::string> reward =
        PictureOf<Redeem::UIRewardFreePopup>(tour, "the challenge reward popup");
    co_await reward;
    Engine::Task<> take =
        tour.Tap("the challenge reward popup", ObjectOf(Need<Redeem::UIRewardFreePopup>()->GetBtn));
    co_await take;
    Engine::Task<> gone =
        tour.Until("the challenge popup", [] { return Shown<Redeem::UIRewardFreePopup>() == nullptr; });
    co_await gone;
    Engine::Task<> close = tour.Tap("the challenge popup", ObjectOf(Need<UI::UIChallengePopup>()->CloseBtn));
    co_await close;
}

// The clock-in page of the top bar and, today's videos watched, its completion popup.
Engine::Task<> ClockIn(Tour& tour) {
    Engine::Task<> open = tour.Tap("the clock-in page", std::string(kTopBar) + "Sign");
    co_await open;
    Engine::Task<> loaded = tour.Until("the clock-in page", [] {
        const auto* page = ShownGrown<UI::ClockIn::UIClockIn>();
        return page != nullptr && page->scrollArea && page->scrollArea->activeInHierarchy();
    });
    co_await loaded;
    if (!tour.Pictured("clock-in page")) {
        Engine::Task<> settle = tour.Settle(0.4);
        co_await settle;
        Engine::Task<> picture = tour.Picture(AddressOf(Shown<UI::ClockIn::UIClockIn>()));
        co_await picture;
    }
    if (!tour.Pictured("clock-in completion popup")) {
        Engine::Task<std::string> complete =
            PictureOf<UI::ClockIn::UIClockInCompletePopup>(tour, "the clock-in completion popup");
        co_await complete;
        Engine::Task<> go = tour.Tap("the clock-in completion popup",
                                     ObjectOf(Need<UI::ClockIn::UIClockInCompletePopup>()->StartBtn));
        co_await go;
    } else {
        Engine::Task<> back =
            tour.Tap("the clock-in page", ObjectOf(Need<UI::ClockIn::UIClockIn>()->backBtn));
        co_await back;
    }
    Engine::Task<> gone =
        tour.Until("the main screen", [] { return Shown<UI::ClockIn::UIClockIn>() == nullptr; });
    co_await gone;
}

// The draw tab: its cards, one card opened and scratched (before, half, after) and its reward popup.
Engine::Task<> ScratchCard(Tour& tour) {
    Engine::Task<> tab = tour.Tap("the draw tab", std::string(kTabBar) + "DrawViewBtn");
    co_await tab;
    Engine::Task<> listed = tour.Until("the draw tab", [] { return Shown<CardItem>() != nullptr; });
    co_await listed;
    Engine::Task<> settle = tour.Settle(0.5);
    co_await settle;
    const UIView::DrawView* view = Shown<UIView::DrawView>();
    const std::string drawTab = AddressOf(view);
    Engine::Task<> list = tour.Picture(drawTab);
    co_await list;

    Engine::Task<> open = tour.Tap(drawTab + "/Content/ScratchPage", Need<CardItem>()->sceneObject());
    co_await open;
    Engine::Task<> opened = tour.Until("the scratch card", [] {
        const Draw::ScratchPage* page = Shown<Draw::ScratchPage>();
        return page != nullptr && GrownIn(page->sceneObject()) && page->normalScratcher;
    });
    co_await opened;
    Engine::Task<> grown = tour.Settle(0.6);
    co_await grown;
    const std::string scratch = AddressOf(Shown<Draw::ScratchPage>());
    Engine::Task<> before = tour.Picture(scratch + "#before");
    co_await before;

    const auto rectOf = [](bool grid) {
        const Draw::ScratchPage* page = Shown<Draw::ScratchPage>();
        if (page == nullptr) {
            return static_cast<Engine::RectTransform*>(nullptr);
        }
        const auto& scratcher = grid ? page->normalScratcher : page->loseScratcher;
        return scratcher ? scratcher->sceneObject()->rectTransform() : nullptr;
    };
    // Half: the grid's upper rows by strokes; then the rest of it and the prize field.
    for (const float y : {0.85f, 0.65f}) {
        Engine::Task<> stroke = tour.Drag(rectOf(true), {0.05f, y}, {0.95f, y});
        co_await stroke;
    }
    Engine::Task<> half = tour.Picture(scratch + "#half");
    co_await half;
    for (const float y : {0.45f, 0.25f, 0.1f}) {
        Engine::Task<> stroke = tour.Drag(rectOf(true), {0.05f, y}, {0.95f, y});
        co_await stroke;
    }
    for (const float y : {0.75f, 0.3f}) {
        Engine::Task<> stroke = tour.Drag(rectOf(false), {0.05f, y}, {0.95f, y});
        co_await stroke;
    }
    Engine::Task<> revealed = tour.Settle(0.5);
    co_await revealed;
    Engine::Task<> after = tour.Picture(scratch + "#after");
    co_await after;
    Engine::Task<std::string> reward = PictureOf<Redeem::UIRewardPopup>(
        tour, "the scratch card's reward popup", "scratch-card", kLateButtonSeconds);
    co_await reward;
    Engine::Task<> close =
        tour.Tap("the scratch card's reward popup", ObjectOf(Need<Redeem::UIRewardPopup>()->closeButton));
    co_await close;
    Engine::Task<> gone =
        tour.Until("the draw tab", [] { return Shown<Redeem::UIRewardPopup>() == nullptr; });
    co_await gone;
}

// The task tab: today's leaderboard.
Engine::Task<> Leaderboard(Tour& tour) {
    Engine::Task<> tab = tour.Tap("the task tab", std::string(kTabBar) + "TaskViewBtn");
    co_await tab;
    Engine::Task<> loaded = tour.Until("the leaderboard", [] {
        const UI::Leaderboard::UILeaderboard* board = Shown<UI::Leaderboard::UILeaderboard>();
        return board != nullptr && board->data().has_value();
    });
    co_await loaded;
    Engine::Task<> settle = tour.Settle(0.5);
    co_await settle;
    const SceneObject* tabView = SceneObject::FindByName(std::string(kMainScreen) + "/Views/TaskView");
    Engine::Task<> picture =
        tour.Picture(tabView != nullptr ? tabView->PathFrom(nullptr) : "Canvas/MainScreen/Views/TaskView");
    co_await picture;
}

// The "me" tab: the withdraw page, its exchange and binding windows, the wheel mid-spin
// and its prize, and the cash chance the prize opened.
Engine::Task<> Withdraw(Tour& tour) {
    Engine::Task<> tab = tour.Tap("the withdraw page", std::string(kTabBar) + "MeViewBtn");
    co_await tab;
    Engine::Task<> ready = tour.Until("the withdraw page", [] {
        const auto* page = Shown<Redeem::UIWithDrawPage>();
        return page != nullptr && page->withdrawChance &&
               page->withdrawChance->sceneObject()->activeInHierarchy();
    });
    co_await ready;
    Engine::Task<> settle = tour.Settle(0.5);
    co_await settle;
    const std::string page = AddressOf(Shown<Redeem::UIWithDrawPage>());
    Engine::Task<> picture = tour.Picture(page);
    co_await picture;

    Engine::Task<> exchange = tour.Tap(
        "the exchange window", ObjectOf(Need<Redeem::UIWithDrawPage>()->accountStatus->exchangeButton));
    co_await exchange;
    Engine::Task<std::string> window = PictureOf<ExchangeWindow>(tour, "the exchange window");
    co_await window;
    Engine::Task<> closeExchange =
        tour.Tap("the exchange window", ObjectOf(Need<ExchangeWindow>()->closeButton));
    co_await closeExchange;
    Engine::Task<> exchangeGone =
        tour.Until("the withdraw page", [] { return Shown<ExchangeWindow>() == nullptr; });
    co_await exchangeGone;

    // The wheel: its chance opened at five right answers.
    Engine::Task<> wheel =
        tour.Tap("the wheel", ObjectOf(Need<Redeem::UIWithDrawPage>()->withdrawChance->drawButton));
    co_await wheel;
    Engine::Task<> spinReady = tour.Until("the wheel", [] {
        const Lottery* lottery = ShownGrown<Lottery>();
        return lottery != nullptr && lottery->IsReady();
    });
    co_await spinReady;
    Engine::Task<> settleWheel = tour.Settle(0.4);
    co_await settleWheel;
    const std::string lottery = AddressOf(Shown<Lottery>());
    Engine::Task<> still = tour.Picture(lottery);
    co_await still;
    Engine::Task<> spin = tour.Tap(lottery + "#spinning", ObjectOf(Need<Lottery>()->SpinBtn));
    co_await spin;
    Engine::Task<> turning = tour.Settle(1.5);
    co_await turning;
    Engine::Task<> midSpin = tour.Picture(lottery + "#spinning");
    co_await midSpin;
    Engine::Task<std::string> prize =
        PictureOf<Redeem::UILotteryRewardPopup>(tour, "the wheel's prize popup", "", kLateButtonSeconds);
    co_await prize;

    // The first prize is a withdraw chance: withdrawing it without a bound account opens the binding.
    Engine::Task<> draw =
        tour.Tap("the binding window", ObjectOf(Need<Redeem::UILotteryRewardPopup>()->DrawButton));
    co_await draw;
    Engine::Task<std::string> binding = PictureOf<LinkWeChatWindow>(tour, "the binding window");
    co_await binding;
    Engine::Task<> closeBinding =
        tour.Tap("the binding window", ObjectOf(Need<LinkWeChatWindow>()->closeButton));
    co_await closeBinding;
    Engine::Task<> bindingGone =
        tour.Until("the wheel's prize popup", [] { return Shown<LinkWeChatWindow>() == nullptr; });
    co_await bindingGone;
    Engine::Task<> closePrize =
        tour.Tap("the wheel's prize popup", ObjectOf(Need<Redeem::UILotteryRewardPopup>()->closeButton));
    co_await closePrize;

    Engine::Task<> chance = tour.Until("the cash chance", [] {
        const auto* withdraw = Shown<Redeem::UIWithDrawPage>();
        return Shown<Redeem::UILotteryRewardPopup>() == nullptr && Shown<Lottery>() == nullptr &&
               withdraw != nullptr && withdraw->withdrawCashChance &&
               withdraw->withdrawCashChance->sceneObject()->activeInHierarchy();
    });
    co_await chance;
    Engine::Task<> settleChance = tour.Settle(0.5);
    co_await settleChance;
    Engine::Task<> cash = tour.Picture(page + "#cash-chance");
    co_await cash;
}

// The next day: the server's clock a day on, the game logged in again, yesterday's rank popup.
Engine::Task<> NextDay(Tour& tour) {
    tour.Server().moveClock(kOneDay);
    ReloadStartScene();
    Engine::Task<std::string> rank = PictureOf<UI::Leaderboard::UIRankPopup>(tour, "yesterday's rank popup");
    const std::string address = co_await rank;
    Engine::Task<> close = tour.Tap(address, ObjectOf(Need<UI::Leaderboard::UIRankPopup>()->closeBtn));
    co_await close;
    Engine::Task<> asked = tour.Until(address + "#give-up", [] {
        const auto* popup = Shown<UI::Leaderboard::UIRankPopup>();
        return popup != nullptr && popup->confirmPopup && popup->confirmPopup->activeInHierarchy() &&
               GrownIn(popup->confirmPopup.Get());
    });
    co_await asked;
    Engine::Task<> settle = tour.Settle(0.3);
    co_await settle;
    Engine::Task<> confirm = tour.Picture(address + "#give-up");
    co_await confirm;
    Engine::Task<> keep =
        tour.Tap(address + "#give-up", ObjectOf(Need<UI::Leaderboard::UIRankPopup>()->okBtn));
    co_await keep;
}

}  // namespace

Engine::Task<> WalkEveryPage(Tour& tour) {
    Engine::Task<> start = StartUp(tour);
    co_await start;

    WatchTheQuiz(tour);
    Engine::Task<> play =
        tour.Play(kFirstDayQuestions, [](int32_t question) { return question != kWrongQuestion; });
    co_await play;
    for (const char* page :
         {"guide popup", "card guide popup", "spotlight guide#challenge", "spotlight guide#sign",
          "spotlight guide#rank", "spotlight guide#rankSelf", "spotlight guide#movie", "quiz with a clip",
          "success popup", "fail popup", "combo badge", "reward toast", "challenge popup"}) {
        tour.RequirePictured(page, std::to_string(kFirstDayQuestions) + " questions played without it");
    }
    Engine::Task<> idle = tour.Until("the quiz tab", [] { return QuizIdle(); });
    co_await idle;

    Engine::Task<> bubble = Bubble(tour);
    co_await bubble;
    Engine::Task<> settings = Settings(tour);
    co_await settings;
    Engine::Task<> challenge = Challenge(tour);
    co_await challenge;
    Engine::Task<> clockIn = ClockIn(tour);
    co_await clockIn;
    Engine::Task<> scratch = ScratchCard(tour);
    co_await scratch;
    Engine::Task<> board = Leaderboard(tour);
    co_await board;
    Engine::Task<> withdraw = Withdraw(tour);
    co_await withdraw;
    Engine::Task<> back = BackToTheQuiz(tour);
    co_await back;
    Engine::Task<> nextDay = NextDay(tour);
    co_await nextDay;
}

}  // namespace MovieQuiz
