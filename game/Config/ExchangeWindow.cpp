/*
 * Shows how much cash the player's coins would bring and asks the server to make the exchange.
 * OnCreate passes the two opening arguments to setData, which fills the texts and shows either the
 * confirm button or the tip. Confirming starts submitExchange and closes the window at once; the
 * outcome arrives later as a toast, with new balances in PlayerData on success.
 */
#include "game/Config/ExchangeWindow.hpp"

#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace {

// A missing argument or one of another type counts as 0; any_cast matches the exact type, so an
// int64_t is not converted.
int32_t IntArgument(const Engine::Args& args, size_t index) {
    if (index < args.size()) {
        if (const int32_t* value = std::any_cast<int32_t>(&args[index])) {
            return *value;
        }
    }
    return 0;
}

}  // namespace

void ExchangeWindow::Awake() {
    UIBasePage::Awake();
    using OrlinFramework::UI::UIExtensionReactive;
    if (Engine::Button* button = confirmButton.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnExchangeButtonClicked(); }, this, 0.5f);
    }
    if (Engine::Button* button = closeButton.Get()) {
        UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnCloseButtonClicked(); }, this, 0.5f);
    }
}

void ExchangeWindow::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    // The order is fixed: fen to receive first, coins to spend second.
    setData(IntArgument(objects, 0), IntArgument(objects, 1));
}

void ExchangeWindow::setData(int32_t cash, int32_t coin) {
    _cash = cash;
    _coin = coin;
    if (Engine::Text* text = exchangeCashNumber.Get()) {
        // cash is in fen, so 150 is passed on as 1.5 yuan.
        text->SetText("可兑换现金" +
                      OrlinFramework::Utility::GetNumberWithDot(static_cast<float>(cash) / 100.0f) + "元");
    }
    if (Engine::Text* text = consumeGoldNumber.Get()) {
        text->SetText("消耗" + std::to_string(coin) + "金币");
    }
    if (Engine::Button* button = confirmButton.Get()) {
        // The button and the tip test the same value in opposite ways, so one shows at a time. A
        // cash argument that could not be read is 0 and also hides the button.
        button->sceneObject()->SetActive(cash != 0);
    }
    if (Engine::SceneObject* tip = notEnoughTip.Get()) {
        tip->SetActive(cash == 0);
    }
}

void ExchangeWindow::OnExchangeButtonClicked() {
    // The request runs on after the window closes. That works because submitExchange is static and
    // uses no member of the window.
    submitExchange().Forget();
    sceneObject()->SetActive(false);
    Close();
}

void ExchangeWindow::OnCloseButtonClicked() {
    Close();
}

Engine::Task<> ExchangeWindow::submitExchange() {
    std::optional<Movie::Server::RedeemCashResponse> reply;
    try {
        // The call takes no amounts: _cash and _coin serve the display and are not sent.
        Engine::Task<std::optional<Movie::Server::RedeemCashResponse>> call =
            Movie::Server::ServerManager::RedeemCashPost();
        reply = co_await call;
    } catch (const std::exception& e) {
        // reply stays empty here, so an exception ends in the same failure toast as a missing
        // answer.
        Engine::Log::Error(std::string("ExchangeWindow: the exchange failed: ") + e.what());
    }
    if (!reply) {
        Movie::Server::ServerToast::Show(kFailureToast);
        co_return;
    }
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    // The reply carries whole balances, not differences, so they replace the old values and
    // nothing is added or subtracted here.
    player.Cash().SetValue(reply->cash);
    player.Coin().SetValue(reply->coin);
    Movie::Server::ServerToast::Show(kSuccessToast);
}

void RegisterExchangeWindow(Engine::ComponentRegistry& registry) {
    // _cash and _coin are left out because setData supplies them.
    registry.Register<ExchangeWindow>("ExchangeWindow")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("exchangeCashNumber", &ExchangeWindow::exchangeCashNumber)
        .Field("consumeGoldNumber", &ExchangeWindow::consumeGoldNumber)
        .Field("confirmButton", &ExchangeWindow::confirmButton)
        .Field("closeButton", &ExchangeWindow::closeButton)
        .Field("notEnoughTip", &ExchangeWindow::notEnoughTip);
}
