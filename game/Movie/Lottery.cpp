/*
 * Runs the lottery wheel page. On creation it sends two independent requests: one unlocks the spin
 * button, the other starts the countdown. A tap asks the server for the prize, stops the
 * countdown, runs the light round the cells, opens the prize and closes the page; a countdown that
 * reaches zero closes it as well. The coroutines hold a Ref and look the page up again after a
 * wait, because it may have gone meanwhile. m_spinning and m_loop keep spins and countdowns from
 * overlapping.
 */
#include "game/Movie/Lottery.hpp"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/LotteryPrize.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/Movie/WithdrawCashChance.hpp"
#include "game/Movie/WithdrawCountdown.hpp"
#include "game/Movie/WithdrawEvents.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

namespace Movie {
namespace {

using Server::ServerManager;

// Used both when a prize has been given and when the time ran out, so either way the player starts
// over; a start time of 0 means none.
void ClearWithdrawProgress() {
    LocalStorage::ScbWithdrawalProgress().SetValue(0);
    LocalStorage::WithDrawlStartTime.Set(0);
}

}  // namespace

void Lottery::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    if (Engine::Button* spin = SpinBtn.Get()) {
        // Locked until GetServerData has the spin count, since a spin passes that count on.
        spin->SetInteractable(false);
    }
    if (Engine::Button* close = CloseBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            close, [this] { OnClosedButton(); }, this, 0.5f);
    }
    startTimer();
    GetServerData(Engine::Ref<Lottery>(this)).Forget();
}

void Lottery::Start() {
    UIBasePage::Start();
    if (Engine::Button* spin = SpinBtn.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            spin, [this] { StartSpin(); }, this, 0.5f);
    } else {
        Engine::Log::Error("Lottery: the template has no SpinBtn; the wheel cannot spin");
    }
}

bool Lottery::IsReady() const {
    const Engine::Button* spin = SpinBtn.Get();
    return spin != nullptr && spin->interactable() && !m_spinning;
}

// On a failed request or an empty answer the button simply stays locked; the page remains open and
// can still be closed.
Engine::Task<> Lottery::GetServerData(Engine::Ref<Lottery> self) {
    std::optional<Server::LotteryInfo> info;
    try {
        Engine::Task<std::optional<Server::LotteryInfo>> call = ServerManager::GetLotteryInfo();
        info = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Lottery: no spin count, the wheel stays locked: ") + e.what());
        co_return;
    }
    Lottery* page = self.Get();
    if (page == nullptr || !info) {
        co_return;
    }
    // The server's count plus one is the number of the spin about to be made: 3 gives 4.
    page->_spinCount = info->spin_count + 1;
    if (Engine::Button* spin = page->SpinBtn.Get()) {
        spin->SetInteractable(true);
    }
}

void Lottery::StartSpin() {
    StartSpinAsync().Forget();
}

// Wraps the raw pointer in a Ref, so that the coroutine can tell after each wait whether the page
// still exists.
Engine::Task<> Lottery::StartSpinAsync() {
    return Spin(Engine::Ref<Lottery>(this));
}

Engine::Task<> Lottery::Spin(Engine::Ref<Lottery> self) {
    if (self.Get() == nullptr || self->m_spinning) {
        co_return;  // one spin per page: a second tap while the first runs does nothing
    }
    // Not reset anywhere below: both outcomes, prize or error, end by closing the page.
    self->m_spinning = true;
    if (Engine::Button* spin = self->SpinBtn.Get()) {
        spin->SetInteractable(false);
    }
    try {
        Engine::Task<std::optional<Server::LotteryInfoResponse>> call = ServerManager::SpinLottery();
        const std::optional<Server::LotteryInfoResponse> prize = co_await call;
        if (self.Get() == nullptr) {
            co_return;
        }
        if (!prize) {
            // Handled by the catch below, so a refusal is logged and closes the page just like a
            // failed request.
            throw std::runtime_error("the server refused the spin");
        }
        // Done once the prize is known and before the wheel moves, so the countdown cannot close
        // the page in the middle of the chase.
        self->stopTimer();
        SendWithdrawLevelEvent(Util::EventKeys::CUS_TURNTABLE_CLICK);
        Engine::Task<TurntableLevel> chase =
            self->LotteryAni(self->_spinCount, prize->reward_type, prize->reward);
        const TurntableLevel level = co_await chase;
        if (self.Get() == nullptr) {
            co_return;
        }
        Engine::Task<> reward = self->getReward(level.rewardtype, level.rewardnum, self->_spinCount);
        co_await reward;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Lottery: the spin ended: ") + e.what());
        if (Lottery* page = self.Get()) {
            page->Close();
        }
    }
}

Engine::Task<TurntableLevel> Lottery::LotteryAni(int32_t count, int32_t rewardType, int32_t reward) {
    TurntableLevel level;
    level.id = count;
    level.rewardtype = rewardType;
    // A float holds whole numbers exactly up to 16,777,216; Reward casts the amount back to an
    // integer.
    level.rewardnum = static_cast<float>(reward);
    return Chase(Engine::Ref<Lottery>(this), level);
}

// Only shows the chase: the prize was settled before it started, and level is returned unchanged.
// A page that goes away ends it with an exception, which Spin logs.
Engine::Task<TurntableLevel> Lottery::Chase(Engine::Ref<Lottery> self, TurntableLevel level) {
    if (self.Get() == nullptr) {
        throw std::runtime_error("the wheel closed before it spun");
    }
    if (Engine::Button* spin = self->SpinBtn.Get()) {
        spin->SetInteractable(false);
    }
    if (Engine::Button* close = self->CloseBtn.Get()) {
        close->sceneObject()->SetActive(false);
    }
    self->highIndex = 0;
    // Each lit cell costs kStepCost, so level.level adds that many steps. A remainder still buys a
    // full step: a budget of 95 at a cost of 10 would light 10 cells.
    int32_t budget = kStepBudget + kStepCost * level.level;
    while (budget > 0) {
        budget -= kStepCost;
        self->LightCell(self->highIndex);
        Engine::Task<> step = Engine::Delay(kStepSeconds);
        co_await step;
        if (self.Get() == nullptr) {
            throw std::runtime_error("the wheel closed while it spun");
        }
        // Wraps to the first cell after the last. When the loop ends, highIndex is already one
        // past the lit cell, which HightImg still refers to.
        self->highIndex = (self->highIndex + 1) % kCellCount;
    }
    Engine::Log::Info("Lottery: reward " + std::to_string(level.rewardnum));
    co_return level;
}

void Lottery::LightCell(int32_t index) {
    // For an index outside the list, or an empty slot, the previous cell stays lit and the step is
    // not counted.
    if (index < 0 || index >= static_cast<int32_t>(ItemImg.size())) {
        return;
    }
    Engine::Image* cell = ItemImg[static_cast<size_t>(index)].Get();
    if (cell == nullptr) {
        return;
    }
    cell->SetSprite(HighSp);
    // The comparison matters when the same cell is lit twice running; without it the cell would be
    // switched off right after being lit.
    if (Engine::Image* lit = HightImg.Get(); lit != nullptr && lit != cell) {
        lit->SetSprite(NomalSp);
    }
    HightImg = cell;
    ++m_litSteps;
}

Engine::Task<> Lottery::getReward(int32_t reward, float amount, int32_t spinCount) {
    return Reward(Engine::Ref<Lottery>(this), reward, amount, spinCount);
}

// The page is not looked up until the end, so the prize opens even if the wheel has gone during
// the pause.
Engine::Task<> Lottery::Reward(Engine::Ref<Lottery> self, int32_t reward, float amount, int32_t spinCount) {
    try {
        Engine::Task<> pause = Engine::Delay(0.25);
        co_await pause;
        OpenLotteryPrize(reward, static_cast<int32_t>(amount), spinCount);
        if (Redeem::UIWithDrawPage* page = Redeem::UIWithDrawPage::Find()) {
            page->closeLotteryEntry();
            if (WithdrawCashChance* cashChance = page->withdrawCashChance.Get()) {
                cashChance->startTimer();
            }
        }
        // Reached only if the steps above succeeded; after an exception the progress is kept,
        // though the page still closes.
        ClearWithdrawProgress();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Lottery: the prize step failed: ") + e.what());
    }
    if (Lottery* page = self.Get()) {
        page->Close();
    }
}

void Lottery::startTimer() {
    StartTimer(Engine::Ref<Lottery>(this)).Forget();
}

// A failure here costs only the countdown; spinning depends on the other request.
Engine::Task<> Lottery::StartTimer(Engine::Ref<Lottery> self) {
    std::optional<Server::AnswerResultResponse> counters;
    try {
        Engine::Task<std::optional<Server::AnswerResultResponse>> call = ServerManager::AnswerInfoPost();
        counters = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Lottery: no countdown: ") + e.what());
        co_return;
    }
    Lottery* page = self.Get();
    if (page == nullptr || !counters || page->m_spinning) {
        co_return;  // a spin that started meanwhile froze the countdown
    }
    // Seconds left until the deadline: 1000 against a clock of 940 gives 60. If a countdown is
    // already running, it carries on from the new value and no second loop starts.
    page->totalSec =
        static_cast<int32_t>(counters->wheel_reward_lose_time - ServerManager::ServerTime().NowStamp());
    if (!page->_timerStarted) {
        page->_timerStarted = true;
        StartTik(self, ++page->m_loop).Forget();
    }
}

// The loop number identifies this countdown; once m_loop has moved on, the loop ends at its next
// wake-up.
Engine::Task<> Lottery::StartTik(Engine::Ref<Lottery> self, uint64_t loop) {
    Lottery* page = self.Get();
    if (page == nullptr) {
        co_return;
    }
    page->shouldStop = false;
    // A deadline already past hides the text and leaves the page open. Exactly 0 goes on into the
    // loop, which closes the page at once.
    if (page->totalSec < 0) {
        if (Engine::Text* text = page->timeText.Get()) {
            text->sceneObject()->SetActive(false);
        }
        page->_timerStarted = false;
        co_return;
    }
    page->m_ticking = true;
    while (true) {
        // Tested before the text is set, so 0 is not displayed: from 2 the player sees 2, then 1,
        // and the page closes after two seconds.
        if (page->totalSec <= 0) {
            page->m_ticking = false;
            if (Redeem::UIWithDrawPage* withdraw = Redeem::UIWithDrawPage::Find()) {
                withdraw->closeLotteryEntry();
            }
            ClearWithdrawProgress();
            page->_timerStarted = false;
            page->Close();
            co_return;
        }
        if (page->shouldStop) {
            break;
        }
        if (Engine::Text* text = page->timeText.Get()) {
            text->SetText(WithdrawCountdown::TimeText(page->totalSec));
        }
        page->totalSec -= 1;
        Engine::Task<> second = Engine::Delay(1.0);
        co_await second;
        // The pointer from before the wait may be stale, so it is fetched anew before anything on
        // the page is touched.
        page = self.Get();
        if (page == nullptr || page->IsClosed() || page->m_loop != loop) {
            co_return;
        }
    }
    page->m_ticking = false;
}

void Lottery::stopTimer() {
    _timerStarted = false;
    shouldStop = true;
    m_ticking = false;
    // The flag alone would not do: a new StartTik clears shouldStop, and a loop still asleep would
    // then carry on beside the new one.
    ++m_loop;
}

void Lottery::OnClosedButton() {
    Close();
}

void RegisterLottery(Engine::ComponentRegistry& registry) {
    // Naming the base lets the page take on the fields registered for UIBasePage; the strings must
    // match those used in the template.
    registry.Register<Lottery>("Movie.Lottery")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("CloseBtn", &Lottery::CloseBtn)
        .Field("SpinBtn", &Lottery::SpinBtn)
        .Field("ItemImg", &Lottery::ItemImg)
        .Field("NomalSp", &Lottery::NomalSp)
        .Field("HighSp", &Lottery::HighSp)
        .Field("timeText", &Lottery::timeText);
}

}  // namespace Movie
