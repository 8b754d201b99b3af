/*
 * Runs the withdraw page: it holds the selected amount, submits it to the server and switches
 * between the lottery entry and the next-chance entry. Showing the page starts the cash-chance
 * timer, asks the server about the lottery entry and refreshes the list. A selection arrives
 * through submitWithdrawInfo and is stored until the withdraw button sends it. The server calls
 * are coroutines that hold the page by Ref, because it can be destroyed while they wait.
 */
#include "game/Movie/Redeem/UIWithDrawPage.hpp"

#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/FindObjects.hpp"
#include "game/Config/WithdrawAccountStatus.hpp"
#include "game/Config/WithdrawDescription.hpp"
#include "game/Config/WithdrawNextChance.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/RegularWithdraw.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawChance.hpp"
#include "game/Movie/WithdrawEvents.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::Redeem {
namespace {

using Server::ServerManager;

void SetActive(Engine::Component* component, bool active) {
    if (component != nullptr) {
        component->sceneObject()->SetActive(active);
    }
}

}  // namespace

// Returns the first page that is not already being destroyed, so a caller does not get one that is
// on its way out; null if there is none.
UIWithDrawPage* UIWithDrawPage::Find() {
    for (UIWithDrawPage* page : Engine::FindObjectsOfType<UIWithDrawPage>(true)) {
        if (!page->IsBeingDestroyed()) {
            return page;
        }
    }
    return nullptr;
}

void UIWithDrawPage::Awake() {
    UIBasePage::Awake();
    // Starts from the stored state; the server's answer replaces it in CheckLotteryEntry.
    isShowingChanceEntry = LocalStorage::IsShowingLottery();
    if (Engine::Button* button = withdrawBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnWithdrawButtonClicked(); }, this, 0.5f);
    } else {
        Engine::Log::Error("UIWithDrawPage: the template has no withdrawBtn; nothing can be withdrawn");
    }
}

void UIWithDrawPage::OnPageShow() {
    if (WithdrawCashChance* cashChance = withdrawCashChance.Get()) {
        cashChance->startTimer();
    }
    // Not awaited, so the list refresh below does not wait for the lottery answer.
    RefreshLotteryEntry().Forget();
    if (RegularWithdraw* list = regularWithdraw.Get()) {
        list->refreshList();
    }
}

Engine::Task<> UIWithDrawPage::RefreshLotteryEntry() {
    // Passes a Ref to the static coroutine instead of being one itself, since a member coroutine
    // would keep a raw this across the wait.
    return CheckLotteryEntry(Engine::Ref<UIWithDrawPage>(this));
}

Engine::Task<> UIWithDrawPage::CheckLotteryEntry(Engine::Ref<UIWithDrawPage> self) {
    std::optional<Server::AnswerResultResponse> counters;
    try {
        Engine::Task<std::optional<Server::AnswerResultResponse>> call = ServerManager::AnswerInfoPost();
        counters = co_await call;
    } catch (const std::exception& e) {
        // A failed call leaves both the entries and the stored flags as they were; an empty answer
        // below does the same.
        Engine::Log::Warning(std::string("UIWithDrawPage: the wheel entry keeps its state: ") + e.what());
        co_return;
    }
    // The page is looked up again after the wait, as it may have been destroyed meanwhile.
    UIWithDrawPage* page = self.Get();
    if (page == nullptr || !counters) {
        co_return;
    }
    // Only the value 1 opens the entry; any other value closes it.
    if (counters->has_wheel_reward == 1) {
        page->openLotteryEntry();
    } else {
        page->closeLotteryEntry();
    }
}

void UIWithDrawPage::openLotteryEntry() {
    if (WithdrawChance* entry = withdrawChance.Get()) {
        SetActive(entry, true);
        entry->Show();
    }
    // The flags are stored even when the template has no lottery entry, so the next page still
    // starts from the server's last answer.
    LocalStorage::IsShowedLottery.Set(true);
    isShowingChanceEntry = true;
    LocalStorage::IsShowingLottery.Set(true);
    // The two entries exclude each other: opening this one hides the next-chance entry, and
    // closeLotteryEntry does the reverse.
    SetActive(withdrawNextChance.Get(), false);
}

void UIWithDrawPage::closeLotteryEntry() {
    SetActive(withdrawChance.Get(), false);
    LocalStorage::IsShowedLottery.Set(false);
    isShowingChanceEntry = false;
    LocalStorage::IsShowingLottery.Set(false);
    if (WithdrawNextChance* next = withdrawNextChance.Get()) {
        // Showing it refreshes it (its OnEnable); an entry already shown refreshes here.
        const bool wasShown = next->sceneObject()->activeInHierarchy();
        SetActive(next, true);
        // The second test covers an inactive parent: SetActive(true) then does not make the entry
        // active in the hierarchy, its OnEnable has not run, and the number has to be updated
        // here.
        if (wasShown || !next->sceneObject()->activeInHierarchy()) {
            next->updateQuestionNumber();
        }
    }
}

void UIWithDrawPage::closeWithChanceEntry() {
    SetActive(withdrawCashChance.Get(), false);
}

void UIWithDrawPage::OnLotteryButtonClicked() {
    openLottery();
}

void UIWithDrawPage::openLottery() {
    OpenPage(kLotteryPath, {}).Forget();
}

// Path and arguments are taken by value so that they live in the coroutine; the callers forget the
// task and do not keep them alive. For the same reason a failure is caught and logged here, as no
// caller would see it.
Engine::Task<> UIWithDrawPage::OpenPage(std::string path, Engine::Args args) {
    try {
        Engine::Task<> open = OrlinFramework::UI::RequireUIManager().OpenUIAsync(path, std::move(args));
        co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Error("UIWithDrawPage: the page " + path + " did not open: " + e.what());
    }
}

void UIWithDrawPage::openExchangeWindow(int32_t gold) {
    // Only whole thousands are offered: 2750 gold gives 2, and the window receives 2 and 2000.
    // Anything below 1000, negative values included, gives 0 and 0, and the window still opens.
    const int32_t thousands = gold >= 1000 ? gold / 1000 : 0;
    OpenPage(kExchangePath, {thousands, thousands * 1000}).Forget();
}

void UIWithDrawPage::submitWithdrawInfo(int32_t sku_id, const std::string& describe, int32_t price) {
    // Kept for the withdraw button: WithdrawSubmit sends the id, and OnWithdrawReply uses the
    // price to pick an event.
    _withdrawId = sku_id;
    _describe = describe;
    _price = price;
    if (WithdrawDescription* description = withdrawDescription.Get()) {
        description->updateDescribe(describe);
        // The text is updated in any case, but it is visible only while the balance covers the
        // price; a balance equal to the price is enough.
        SetActive(description, Data::PlayerData::Instance().Cash().Value() >= price);
    }
}

void UIWithDrawPage::OnWithdrawButtonClicked() {
    withdrawSubmit().Forget();
}

Engine::Task<> UIWithDrawPage::withdrawSubmit() {
    return WithdrawSubmit(Engine::Ref<UIWithDrawPage>(this));
}

// Submits in two server calls, first the user info and then the withdrawal. Each wait is followed
// by a new test of the page, and every early exit before the second call means that nothing was
// submitted.
Engine::Task<> UIWithDrawPage::WithdrawSubmit(Engine::Ref<UIWithDrawPage> self) {
    try {
        Engine::Task<std::optional<Server::UserInfo>> info = ServerManager::GetUserInfo();
        const std::optional<Server::UserInfo> user = co_await info;
        if (self.Get() == nullptr) {
            co_return;
        }
        if (!user) {
            co_return;  // the user call has shown its own messages
        }
        // Account type 0 leads to the link page instead of a submit; the player has to press the
        // button again afterwards.
        if (user->account_type == 0) {
            OpenPage(kLinkWeChatPath, {}).Forget();
            co_return;
        }
        // Read after the first wait, so a selection changed during that call is the one sent. The
        // local copy serves the log line below, where the page may no longer exist.
        const int32_t skuId = self->_withdrawId;
        Engine::Task<Server::ServerResponse<Server::WithdrawPostResponse>> post =
            ServerManager::WithdrawPost(skuId);
        const Server::ServerResponse<Server::WithdrawPostResponse> reply = co_await post;
        Engine::Log::Info("上报id为：" + std::to_string(skuId));
        if (UIWithDrawPage* page = self.Get()) {
            page->OnWithdrawReply(reply);
        }
    } catch (const std::exception& e) {
        // A throw from either server call or from handling the reply ends here, because the button
        // handler forgets the task.
        Engine::Log::Error(std::string("UIWithDrawPage: the withdrawal failed: ") + e.what());
        Server::ServerToast::Show(RegularWithdraw::kFetchFailedToast);
    }
}

// Maps a reply code to its message. An unlisted code gives an empty string, which OnWithdrawReply
// takes as "show nothing".
std::string UIWithDrawPage::WithdrawToast(int32_t code) {
    static const std::map<int32_t, const char*> toasts{
        {0, "提现成功"},
        {20201, "提现失败，未绑定微信"},
        {20202, "提现失败，现金不足"},
        {20203, "提现失败，未完成提现要求"},
        {20204, "今日领取超过限制，请明日再来喔~"},
        {20205, "提现失败，账号异常"},
        {20206, "提现失败，未实名验证"},
        {20207, "提现失败，非法用户"},
        {20301, "上一个奖励尚未领取"},
        {20302, "明日领取，每日仅可领取1次"},
    };
    const auto found = toasts.find(code);
    return found != toasts.end() ? found->second : "";
}

void UIWithDrawPage::OnWithdrawReply(const Server::ServerResponse<Server::WithdrawPostResponse>& reply) {
    const std::string toast = WithdrawToast(reply.code);
    if (!toast.empty()) {
        Server::ServerToast::Show(toast);
    }
    // Code 0 alone is not enough: without data there is no new balance to take over.
    if (reply.code == 0 && reply.data) {
        // These two amounts each have their own event and also request the challenge info; other
        // amounts only update the balance.
        if (_price == 30 || _price == 50) {
            ServerManager::ChallengeInfo();
            SendWithdrawLevelEvent(_price == 30 ? Util::EventKeys::CUS_REDEEM0_3_BUTTON_CLICK
                                                : Util::EventKeys::CUS_REDEEM0_5_BUTTON_CLICK);
        }
        // The balance is set to the server's figure rather than reduced by the price, so it
        // matches the server even if it had drifted locally.
        Data::PlayerData::Instance().Cash().SetValue(reply.data->cash);
    }
    // Done after a refusal as well as after a success.
    if (RegularWithdraw* list = regularWithdraw.Get()) {
        list->refreshList();
    }
}

void RegisterUIWithDrawPage(Engine::ComponentRegistry& registry) {
    registry.Register<UIWithDrawPage>("Movie.Redeem.UIWithDrawPage")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("accountStatus", &UIWithDrawPage::accountStatus)
        .Field("withdrawChance", &UIWithDrawPage::withdrawChance)
        .Field("withdrawCashChance", &UIWithDrawPage::withdrawCashChance)
        .Field("withdrawNextChance", &UIWithDrawPage::withdrawNextChance)
        .Field("regularWithdraw", &UIWithDrawPage::regularWithdraw)
        .Field("withdrawBtn", &UIWithDrawPage::withdrawBtn)
        .Field("withdrawDescription", &UIWithDrawPage::withdrawDescription)
        .Field("attention", &UIWithDrawPage::attention);
}

}  // namespace Movie::Redeem
