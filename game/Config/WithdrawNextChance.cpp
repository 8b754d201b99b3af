/*
 * Shows how many right answers are still missing before the next withdraw chance, as a text and a
 * bar. Each time the component is enabled it asks the server for its counters in a coroutine, then
 * updates the label, the bar and _goal together. The withdraw button makes no request of its own:
 * it shows a toast built from the stored _goal.
 */
#include "game/Config/WithdrawNextChance.hpp"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/UIView/MovieView.hpp"
#include "game/Movie/WithdrawCountdown.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"

// The number shown is the difference: need 30 and right 27 give 3.
std::string WithdrawNextChance::RemainText(int32_t need, int32_t right) {
    return "距离下次提现机会，还差<color=orange>" + std::to_string(need - right) + "</color>道题";
}

// The filled share is the target less the answers still missing, over the target. With target 10,
// need 30 and right 27 it is (10 + 27 - 30) / 10, or 0.7 of kBarWidth. The target must not be
// zero, and the result is not clamped.
float WithdrawNextChance::BarWidth(int32_t need, int32_t right, int32_t target) {
    return static_cast<float>(target + right - need) / static_cast<float>(target) *
           Movie::WithdrawCountdown::kBarWidth;
}

void WithdrawNextChance::Awake() {
    if (Engine::Button* button = withdrawButton.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnWithdrawButtonClicked(); }, this, 0.5f);
    }
}

void WithdrawNextChance::OnEnable() {
    updateQuestionNumber();
}

void WithdrawNextChance::updateQuestionNumber() {
    UpdateQuestionNumberAsync().Forget();
}

Engine::Task<> WithdrawNextChance::UpdateQuestionNumberAsync() {
    return UpdateQuestionNumber(Engine::Ref<WithdrawNextChance>(this));
}

// Static and given a Ref, since the component can be destroyed while the request runs.
Engine::Task<> WithdrawNextChance::UpdateQuestionNumber(Engine::Ref<WithdrawNextChance> self) {
    std::optional<Movie::Server::AnswerResultResponse> counters;
    try {
        Engine::Task<std::optional<Movie::Server::AnswerResultResponse>> call =
            Movie::Server::ServerManager::AnswerInfoPost();
        counters = co_await call;
    } catch (const std::exception& e) {
        // Leaving here keeps the last text, bar and _goal on display.
        Engine::Log::Warning(std::string("WithdrawNextChance: the progress keeps its state: ") + e.what());
        co_return;
    }
    WithdrawNextChance* entry = self.Get();
    // Checked before any widget is touched: the component may be gone, or the answer may hold no
    // counters.
    if (entry == nullptr || !counters) {
        co_return;
    }
    const int32_t need = counters->next_wheel_reward_need_count;
    const int32_t right = counters->right_quiz_count;
    Engine::Log::Info("下次提醒机会已更新, next_wheel_reward_need_count = " + std::to_string(need) +
                      " right_quiz_count = " + std::to_string(right));
    const int32_t target = Movie::UIView::MovieView::WithDrawTarget();
    // Kept for the button's toast; it is 0 until the first answer arrives.
    entry->_goal = need - right;
    if (Engine::Text* text = entry->remainText.Get()) {
        text->SetText(RemainText(need, right));
    }
    Movie::WithdrawCountdown::SetBarWidth(entry->fillBar, BarWidth(need, right, target));
}

void WithdrawNextChance::OnWithdrawButtonClicked() {
    Movie::Server::ServerToast::Show("还差" + std::to_string(_goal) + "道题即可提现");
}

void RegisterWithdrawNextChance(Engine::ComponentRegistry& registry) {
    registry.Register<WithdrawNextChance>("WithdrawNextChance")
        .Field("remainText", &WithdrawNextChance::remainText)
        .Field("fillBar", &WithdrawNextChance::fillBar)
        .Field("withdrawButton", &WithdrawNextChance::withdrawButton);
}
