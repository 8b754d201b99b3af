#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "game/Movie/Server/ServerResponse.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

class WithdrawAccountStatus;
class WithdrawDescription;
class WithdrawNextChance;

namespace Engine {
class ComponentRegistry;
}
namespace Movie {
class WithdrawChance;
class WithdrawCashChance;
}  // namespace Movie

namespace Movie::Redeem {

class RegularWithdraw;

// The cash-out screen of the "me" tab ("WithDraw/MainPagePrefab/UIWithDrawPage", opened by
// the tab under its content): balances and the coin exchange, the wheel entry or the
// next-chance progress, the timed cash chance, the amounts the server offers, the
// description of the selected one and the withdraw button.
class UIWithDrawPage final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "WithDraw/MainPagePrefab/UIWithDrawPage";
    static constexpr const char* kLotteryPath = "WithDraw/LotteryPrefab/Lottery";
    static constexpr const char* kExchangePath = "WithDraw/MainPagePrefab/ExchangeWindow/ExchangeWindow";
    static constexpr const char* kLinkWeChatPath = "WithDraw/LinkWeChat/LinkWeChatWindow";
    static constexpr int32_t kEventPrice = 30000;  // the 300-yuan amount

    Engine::Ref<WithdrawAccountStatus> accountStatus;
    Engine::Ref<WithdrawChance> withdrawChance;
    Engine::Ref<WithdrawCashChance> withdrawCashChance;
    Engine::Ref<WithdrawNextChance> withdrawNextChance;
    Engine::Ref<RegularWithdraw> regularWithdraw;
    Engine::Ref<Engine::Button> withdrawBtn;
    Engine::Ref<WithdrawDescription> withdrawDescription;
    Engine::Ref<Engine::SceneObject> attention;

    int32_t _withdrawId = 0;
    std::string _describe;
    int32_t _price = 0;
    bool isShowingChanceEntry = false;

    // The open withdraw page of the main screen, or nullptr.
    static UIWithDrawPage* Find();

    // Refreshes the whole page: the cash chance, the wheel entry, the amounts.
    void OnPageShow();
    void OnWithdrawButtonClicked();
    void OnLotteryButtonClicked();
    void openLottery();
    void openLotteryEntry();
    void closeLotteryEntry();
    void closeWithChanceEntry();
    void openExchangeWindow(int32_t gold);
    void submitWithdrawInfo(int32_t sku_id, const std::string& describe, int32_t price);

    // The withdrawal of the selected amount (checks the binding first); awaitable for tests.
    Engine::Task<> withdrawSubmit();
    // The toast of a withdraw reply's code ("" for a code without one).
    static std::string WithdrawToast(int32_t code);
    // Answers a withdraw reply: the toast, the follow-ups of a success, the list again.
    void OnWithdrawReply(const Server::ServerResponse<Server::WithdrawPostResponse>& reply);
    // The wheel entry check of OnPageShow; awaitable for tests.
    Engine::Task<> RefreshLotteryEntry();

protected:
    void Awake() override;

private:
    static Engine::Task<> WithdrawSubmit(Engine::Ref<UIWithDrawPage> self);
    static Engine::Task<> CheckLotteryEntry(Engine::Ref<UIWithDrawPage> self);
    static Engine::Task<> OpenPage(std::string path, Engine::Args args);
};

void RegisterUIWithDrawPage(Engine::ComponentRegistry& registry);

}  // namespace Movie::Redeem
