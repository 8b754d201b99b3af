/*
 * Mirrors the player's cash and coins into two labels and opens the coin exchange on request.
 * Awake subscribes to both balances; each change is cached in a field and then written to its
 * label. OnExchangeClick hands the cached coin count to the withdraw page.
 */
#include "game/Config/WithdrawAccountStatus.hpp"

#include <string>

#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Redeem/UIWithDrawPage.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/Utility.hpp"

void WithdrawAccountStatus::Awake() {
    Movie::Data::PlayerData& player = Movie::Data::PlayerData::Instance();
    // The callbacks capture this, so each subscription is tied to the component with AddTo.
    player.Cash()
        .Subscribe([this](int32_t cash) {
            // Cached before the label is looked up, so the value is kept even when no label is
            // set.
            _cash = cash;
            if (Engine::Text* text = cashNumber.Get()) {
                // Cash is counted in hundredths of a yuan: 1234 is formatted from 12.34.
                text->SetText(OrlinFramework::Utility::GetNumberWithDot(static_cast<float>(cash) / 100.0f) +
                              "元");
            }
        })
        .AddTo(this);
    player.Coin()
        .Subscribe([this](int32_t coin) {
            _gold = coin;
            if (Engine::Text* text = goldNumber.Get()) {
                text->SetText(std::to_string(coin));
            }
        })
        .AddTo(this);
    if (Engine::Button* button = exchangeButton.Get()) {
        OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(
            button, [this] { OnExchangeClick(); }, this, 0.5f);
    }
}

void WithdrawAccountStatus::OnExchangeClick() {
    // A page above this block in the hierarchy takes precedence over the one Find returns; with
    // neither, the click does nothing.
    Movie::Redeem::UIWithDrawPage* page = GetComponentInParent<Movie::Redeem::UIWithDrawPage>(true);
    if (page == nullptr) {
        page = Movie::Redeem::UIWithDrawPage::Find();
    }
    if (page != nullptr) {
        page->openExchangeWindow(_gold);
    }
}

void RegisterWithdrawAccountStatus(Engine::ComponentRegistry& registry) {
    registry.Register<WithdrawAccountStatus>("WithdrawAccountStatus")
        .Field("cashNumber", &WithdrawAccountStatus::cashNumber)
        .Field("goldNumber", &WithdrawAccountStatus::goldNumber)
        .Field("exchangeButton", &WithdrawAccountStatus::exchangeButton);
}
