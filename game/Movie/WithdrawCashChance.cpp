/*
 * Offers the player a cash withdrawal for a limited time. The server is asked whether a chance
 * exists; if so, the entry appears with its amount, and a countdown loop starts. A click compares
 * the player's cash with the stored reward, asks the server to withdraw and, on success, stops the
 * countdown and asks again. The coroutines hold a Ref to the component, since it can be destroyed
 * while they wait. `timerStarted` keeps a second loop from starting, and `m_loop` numbers the
 * loops.
 */
#include "game/Movie/WithdrawCashChance.hpp"

#include <charconv>
#include <exception>
#include <map>
#include <optional>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/WithdrawCountdownLoop.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie {

int32_t WithdrawCashChance::RewardFen(const std::string& amountText) {
    // Parsed in single precision on purpose: "0.29" is 0.289999992 as a float. The product
    // is taken wider (a float product would round back up to 29), so it truncates to 28.
    float yuan = 0;
    const auto [end, error] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), yuan);
    // The whole text must be a number: "1.5x" parses as 1.5 but leaves the "x" unread and is
    // rejected, as is an empty text.
    if (error != std::errc() || end != amountText.data() + amountText.size()) {
        Engine::Log::Error("WithdrawCashChance: the amount \"" + amountText + "\" is not a number");
        return kUnknownReward;
    }
    // "0.3" is 0.300000012 as a float, so the product lies just above 30 and truncates to 30.
    return static_cast<int32_t>(static_cast<double>(yuan) * 100.0);
}

std::string WithdrawCashChance::WithdrawToast(int32_t code) {
    static const std::map<int32_t, const char*> toasts{
        {0, "提现成功"},
        {20201, "提现失败，未绑定微信"},
        {20204, "提现失败，达到今日提现上限"},
        {20205, "提现失败，账号异常"},
        {20206, "提现失败，未实名验证"},
        {20207, "提现失败，非法用户"},
    };
    const auto found = toasts.find(code);
    // Codes not listed, 20202 for one, get the not-enough text.
    return found != toasts.end() ? found->second : kNotEnoughToast;
}

void WithdrawCashChance::Awake() {
    if (Engine::Button* button = drawButton.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnDrawButtonClicked(); }, this, 0.5f);
    }
}

void WithdrawCashChance::SetShown(bool shown) {
    sceneObject()->SetActive(shown);
}

void WithdrawCashChance::startTimer() {
    StartTimerAsync().Forget();
}

Engine::Task<> WithdrawCashChance::StartTimerAsync() {
    return StartTimer(Engine::Ref<WithdrawCashChance>(this));
}

Engine::Task<> WithdrawCashChance::StartTimer(Engine::Ref<WithdrawCashChance> self) {
    if (WithdrawCashChance* entry = self.Get()) {
        // Hidden before the request, so each early return below leaves the entry hidden.
        entry->SetShown(false);
    }
    std::optional<Server::LotteryWithdrawInfoResponse> info;
    try {
        Engine::Task<std::optional<Server::LotteryWithdrawInfoResponse>> call =
            Server::ServerManager::LotteryWithdrawInfo();
        info = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("WithdrawCashChance: the cash chance stays hidden: ") + e.what());
        co_return;
    }
    // Fetched again because the pointer taken before the await may no longer be valid.
    WithdrawCashChance* entry = self.Get();
    if (entry == nullptr || !info || info->has_withdraw_reward != 1) {
        co_return;
    }
    entry->SetShown(true);
    if (Engine::Text* text = entry->descText.Get()) {
        text->SetText("提现" + info->withdraw_amount_text + "元");
    }
    entry->_reward = RewardFen(info->withdraw_amount_text);
    // Measured against the server's clock, so a wrong device clock does not shift it: an end stamp
    // 60 above the present one gives 60.
    entry->totalSec =
        static_cast<int32_t>(info->withdraw_lose_time - Server::ServerManager::ServerTime().NowStamp());
    // With a loop already running, a repeated call only refreshes the text, reward and remaining
    // time.
    if (!entry->timerStarted) {
        entry->timerStarted = true;
        StartTik(self, ++entry->m_loop).Forget();
    }
}

Engine::Task<> WithdrawCashChance::StartTik(Engine::Ref<WithdrawCashChance> self, uint64_t loop) {
    return WithdrawCountdown::Tick(std::move(self), loop);
}

// Ends the chance: the enclosing page, if there is one, closes together with the entry; otherwise
// just the entry is hidden. Clearing `timerStarted` lets a later StartTimer begin a new loop.
void WithdrawCashChance::Lapse() {
    if (Redeem::UIWithDrawPage* page = GetComponentInParent<Redeem::UIWithDrawPage>(true)) {
        page->closeWithChanceEntry();
    } else {
        SetShown(false);
    }
    LocalStorage::ScbWithdrawalProgress().SetValue(0);
    timerStarted = false;
    LocalStorage::WithDrawlStartTime.Set(0);
}

void WithdrawCashChance::stopTimer() {
    timerStarted = false;
    shouldStop = true;
    m_ticking = false;
    // The number given to the running loop no longer equals the current one, which tells an old
    // loop from its successor.
    ++m_loop;
}

void WithdrawCashChance::OnDrawButtonClicked() {
    WithdrawAsync().Forget();
}

Engine::Task<> WithdrawCashChance::WithdrawAsync() {
    return Withdraw(Engine::Ref<WithdrawCashChance>(this));
}

Engine::Task<> WithdrawCashChance::Withdraw(Engine::Ref<WithdrawCashChance> self) {
    // Cash equal to the reward is refused too: with a reward of 30, a player needs at least 31.
    if (Data::PlayerData::Instance().Cash().Value() <= self->_reward) {
        Server::ServerToast::Show(kNotEnoughToast);
        co_return;
    }
    int32_t code = -1;
    try {
        Engine::Task<int32_t> call = Server::ServerManager::LotteryWithdraw();
        code = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("WithdrawCashChance: the withdrawal failed: ") + e.what());
        Server::ServerToast::Show("连接服务器失败，请检查网络后再试");
        co_return;
    }
    Server::ServerToast::Show(WithdrawToast(code));
    WithdrawCashChance* entry = self.Get();
    if (code == 0 && entry != nullptr) {
        // Must come before startTimer: with `timerStarted` still set, the new answer would not
        // start a loop of its own.
        entry->stopTimer();
        entry->startTimer();
    }
}

void RegisterWithdrawCashChance(Engine::ComponentRegistry& registry) {
    registry.Register<WithdrawCashChance>("Movie.WithdrawCashChance")
        .Field("finger", &WithdrawCashChance::finger)
        .Field("timeText", &WithdrawCashChance::timeText)
        .Field("descText", &WithdrawCashChance::descText)
        .Field("fillBar", &WithdrawCashChance::fillBar)
        .Field("drawButton", &WithdrawCashChance::drawButton);
}

}  // namespace Movie
