#pragma once

#include <cstdint>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

// The coin exchange ("WithDraw/MainPagePrefab/ExchangeWindow/ExchangeWindow", arguments
// [fen to receive, coins to spend]): whole thousands of coins, 1000 coins for 1 fen. The
// server converts the coins itself; the balances change only from its reply.
class ExchangeWindow final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kSuccessToast = "兑换成功";
    static constexpr const char* kFailureToast = "兑换失败，请稍后再试";

    Engine::Ref<Engine::Text> exchangeCashNumber;
    Engine::Ref<Engine::Text> consumeGoldNumber;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Button> closeButton;  // wired to OnCloseButtonClicked
    // Shown instead of the confirm button when there is nothing to exchange.
    Engine::Ref<Engine::SceneObject> notEnoughTip;
    int32_t _cash = 0;
    int32_t _coin = 0;

    void OnCreate(const Engine::Args& objects) override;
    void setData(int32_t cash, int32_t coin);
    void OnExchangeButtonClicked();
    void OnCloseButtonClicked();

    // The exchange itself: the server's answer sets the balances and picks the toast.
    static Engine::Task<> submitExchange();

protected:
    void Awake() override;
};

void RegisterExchangeWindow(Engine::ComponentRegistry& registry);
