/*
 * Opens a reward toast, waits out its display time and closes it again. Show starts ShowAsync and
 * drops the task. ShowAsync packs the amount and the reward type into the page arguments, and
 * OnCreate reads them back by position, so the two must change together.
 */
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/task/Delay.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::UI::Common {
namespace {

constexpr const char* kCoinUnit = "颗";

}  // namespace

void UIRVToastPopup::Show(int32_t message, Redeem::RewardType type) {
    ShowAsync(message, type).Forget();
}

Engine::Task<> UIRVToastPopup::ShowAsync(int32_t message, Redeem::RewardType type) {
    Engine::Args args;
    args.emplace_back(message);
    args.emplace_back(type);
    Engine::Task<Engine::Ref<UIRVToastPopup>> open =
        OrlinFramework::UI::RequireUIManager().OpenUIAsync<UIRVToastPopup>(kPath, nullptr, std::move(args));
    Engine::Ref<UIRVToastPopup> page = co_await open;
    if (!page) {
        co_return;
    }
    try {
        // The wait carries the page's destroy token, so a page destroyed early ends it with
        // OperationCanceledException, caught below, and Close is not called on it.
        Engine::Task<> shown = Engine::Delay(kShowSeconds, Engine::TimeKind::Scaled, page->DestroyToken());
        co_await shown;
    } catch (const Engine::OperationCanceledException&) {
        co_return;  // a newer toast replaced this one
    }
    // Tested again because the page may have gone during the wait.
    if (page) {
        page->Close();
    }
}

void UIRVToastPopup::OnCreate(const Engine::Args& objects) {
    UIBasePage::OnCreate(objects);
    const int32_t amount = Engine::ArgAt<int32_t>(objects, 0);
    type = Engine::ArgAt<Redeem::RewardType>(objects, 1);
    Engine::Text* label = numLbl.Get();
    if (label == nullptr) {
        Engine::Log::Warning("UIRVToastPopup: the template has no numLbl; the amount is not shown");
        return;
    }
    if (type == Redeem::RewardType::Cash) {
        // The cast keeps the fraction: 1234 fen becomes 12.34, where an integer division would
        // give 12.
        label->SetText(OrlinFramework::Utility::GetNumberWithDot(static_cast<float>(amount) / 100.0f));
        return;
    }
    label->SetText(std::to_string(amount));
    if (Engine::Text* unit = unitLbl.Get()) {
        unit->SetText(kCoinUnit);
    }
    // The picture is swapped only when both the image and CoinIcon are there; otherwise the
    // template's own picture stays.
    if (Engine::Image* picture = icon.Get(); picture != nullptr && CoinIcon) {
        picture->SetSprite(CoinIcon);
    }
}

void RegisterUIRVToastPopup(Engine::ComponentRegistry& registry) {
    registry.Register<UIRVToastPopup>("Movie.UI.Common.UIRVToastPopup")
        .Base<OrlinFramework::UI::UIBasePage>()
        .Field("numLbl", &UIRVToastPopup::numLbl)
        .Field("unitLbl", &UIRVToastPopup::unitLbl)
        .Field("icon", &UIRVToastPopup::icon)
        .Field("CoinIcon", &UIRVToastPopup::CoinIcon);
}

}  // namespace Movie::UI::Common
