/*
 * Ties a wheel chance's entry to its server-side end time: it fetches that time, starts the shared
 * loop in WithdrawCountdown and clears the stored state when the loop runs out. The loop works
 * directly on totalSec, timerStarted and m_ticking, so a new server answer can move the end of a
 * countdown already running. The component may be gone once the server answers, so the flow holds
 * a Ref instead of this.
 */
#include "game/Movie/WithdrawChance.hpp"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/Movie/WithdrawCountdownLoop.hpp"
#include "game/Movie/WithdrawEvents.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie {

void WithdrawChance::Awake() {
    if (Engine::Button* button = drawButton.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnDrawButtonClicked(); }, this, 0.5f);
    }
}

void WithdrawChance::Show() {
    startTimer();
    if (Engine::SceneObject* hand = finger.Get()) {
        hand->SetActive(true);
    }
}

void WithdrawChance::startTimer() {
    StartTimerAsync().Forget();
}

Engine::Task<> WithdrawChance::StartTimerAsync() {
    return StartTimer(Engine::Ref<WithdrawChance>(this));
}

Engine::Task<> WithdrawChance::StartTimer(Engine::Ref<WithdrawChance> self) {
    std::optional<Server::AnswerResultResponse> counters;
    try {
        Engine::Task<std::optional<Server::AnswerResultResponse>> call =
            Server::ServerManager::AnswerInfoPost();
        counters = co_await call;
    } catch (const std::exception& e) {
        // Neither totalSec nor timerStarted has been touched yet, so a running countdown goes on
        // from its old value.
        Engine::Log::Warning(std::string("WithdrawChance: the countdown keeps its state: ") + e.what());
        co_return;
    }
    WithdrawChance* entry = self.Get();
    if (entry == nullptr || !counters) {
        co_return;
    }
    // A lose time of 1600 at server time 1000 leaves 600 seconds, the whole window of the bar. A
    // running loop picks the new value up at its next second.
    entry->totalSec = static_cast<int32_t>(counters->wheel_reward_lose_time -
                                           Server::ServerManager::ServerTime().NowStamp());
    if (!entry->timerStarted) {
        // Marked before the loop starts: a loop that ends at once clears the mark again.
        entry->timerStarted = true;
        StartTik(self, ++entry->m_loop).Forget();
    }
}

Engine::Task<> WithdrawChance::StartTik(Engine::Ref<WithdrawChance> self, uint64_t loop) {
    if (const WithdrawChance* entry = self.Get()) {
        Engine::Log::Info("WithDrawl total time: " + std::to_string(entry->totalSec));
    }
    return WithdrawCountdown::Tick(std::move(self), loop);
}

void WithdrawChance::Lapse() {
    // Lets a later startTimer start a loop again. The stored values below are reset even when no
    // page is found.
    timerStarted = false;
    if (Redeem::UIWithDrawPage* page = GetComponentInParent<Redeem::UIWithDrawPage>(true)) {
        page->closeLotteryEntry();
    }
    LocalStorage::ScbWithdrawalProgress().SetValue(0);
    LocalStorage::WithDrawlStartTime.Set(0);
}

// If loop 1 is stopped and restarted within its second, it wakes to find m_loop at 3 and ends
// without touching m_ticking, which then belongs to loop 3. shouldStop alone is not enough,
// because the new loop sets it back to false.
void WithdrawChance::stopTimer() {
    timerStarted = false;
    shouldStop = true;
    m_ticking = false;
    ++m_loop;  // the running loop ends at its next second
}

void WithdrawChance::OnDrawButtonClicked() {
    if (Redeem::UIWithDrawPage* page = GetComponentInParent<Redeem::UIWithDrawPage>(true)) {
        page->openLottery();
    }
    SendWithdrawLevelEvent(Util::EventKeys::CUS_REDEEM_TURNTABLE_CLICK);
}

void RegisterWithdrawChance(Engine::ComponentRegistry& registry) {
    registry.Register<WithdrawChance>("Movie.WithdrawChance")
        .Field("finger", &WithdrawChance::finger)
        .Field("timeText", &WithdrawChance::timeText)
        .Field("fillBar", &WithdrawChance::fillBar)
        .Field("drawButton", &WithdrawChance::drawButton);
}

}  // namespace Movie
