/*
 * Opens the toast page with the amount and type, waits, and closes it again, all in one detached
 * coroutine. Since no caller awaits it, a failed opening is caught and logged inside.
 */
#include "game/Movie/Redeem/RewardToast.hpp"

#include <exception>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/core/Log.hpp"
#include "engine/task/Delay.hpp"
#include "engine/task/Task.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"

namespace Movie::Redeem {
namespace {

constexpr const char* kToastPath = "Redeem/Prefab/UIRVToastPopup";
constexpr double kToastSeconds = 1.5;

Engine::Task<> ShowToast(int32_t amount, RewardType type) {
    using OrlinFramework::UI::UIBasePage;
    OrlinFramework::UI::UIManager* manager = OrlinFramework::UI::UIManager::Instance();
    // Without a UI manager the toast is dropped silently, unlike a failed opening, which logs a
    // warning.
    if (manager == nullptr) {
        co_return;
    }
    Engine::Ref<UIBasePage> page;
    try {
        Engine::Task<Engine::Ref<UIBasePage>> open =
            manager->OpenUIAsync<UIBasePage>(kToastPath, nullptr, Engine::Args{amount, type});
        page = co_await open;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("The reward toast did not open: ") + e.what());
        co_return;
    }
    Engine::Task<> wait = Engine::Delay(kToastSeconds);
    co_await wait;
    // The page may have gone during the 1.5 s wait, so the Ref is tested again before closing.
    if (page) {
        page->Close();
    }
}

}  // namespace

void ShowRewardToast(int32_t amount, RewardType type) {
    ShowToast(amount, type).Forget();
}

}  // namespace Movie::Redeem
