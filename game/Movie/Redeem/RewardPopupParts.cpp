/*
 * Formats reward amounts, binds balance texts, sets a popup's opening state, and wraps the native
 * ad, the close button's reveal and the collect sound. The functions keep no state of their own:
 * the popup passes in its objects and remembers what was shown. PrepareClosedContent has to run
 * before RevealLater, because it sets the zero scale from which the close button grows.
 * Subscriptions and click handlers are tied to an owner component, and the reveal tween to its
 * target.
 */
#include "game/Movie/Redeem/RewardPopupParts.hpp"

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIExtensionReactive.hpp"
#include "game/OrlinFramework/Utility.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie::Redeem::RewardPopupParts {
namespace {

// A null root, a missing child and a child without a Text all end in the same error line and an
// empty Ref, which BindBalances then skips.
Engine::Ref<Engine::Text> FindText(const Engine::Transform* root, const char* path, const char* page) {
    const Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    Engine::Text* text = found != nullptr ? found->sceneObject()->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) {
        Engine::Log::Error(std::string(page) + ": the TopBar has no text at " + path);
    }
    return Engine::Ref<Engine::Text>(text);
}

}  // namespace

std::string CashText(int32_t fen) {
    // Dividing by 100.0f keeps the fen: 30 becomes 0.3, where an integer division would give 0.
    return Engine::Format("+{0:00}元",
                          OrlinFramework::Utility::GetNumberWithDot(static_cast<float>(fen) / 100.0f));
}

std::string CoinText(int32_t coins) {
    return Engine::Format("+{0}颗", coins);
}

// Nothing is doubled here; the caller passes the final amount. The plain float goes to the
// formatter, so 60 fen reads 0.6 and not 0.60.
std::string DoubledCashText(int32_t fen) {
    return Engine::Format("+{0} 元", static_cast<float>(fen) / 100.0f);
}

std::string DoubledCoinText(int32_t coins) {
    return Engine::Format("+{0} 颗", coins);
}

void BindBalances(const Engine::Transform* topBar, Engine::Component* owner,
                  Engine::Ref<Engine::Text>& coinInfo, Engine::Ref<Engine::Text>& cashInfo,
                  const char* page) {
    using OrlinFramework::UI::UIExtensionReactive;
    coinInfo = FindText(topBar, "Coin/info", page);
    cashInfo = FindText(topBar, "Cash/info", page);
    Data::PlayerData& player = Data::PlayerData::Instance();
    if (Engine::Text* cash = cashInfo.Get()) {
        // The player data is a shared instance that does not belong to the popup, so the
        // subscription is tied to the owner; otherwise it could go on writing to a text that is
        // gone.
        UIExtensionReactive::SubscribeToRichTextFormat<int32_t>(player.Cash(), cash, [](const int32_t& fen) {
            return OrlinFramework::Utility::GetNumberWithDot(static_cast<float>(fen) / 100.0f);
        }).AddTo(owner);
    }
    // Coins are shown as the stored number, without the division by 100 that cash needs.
    if (Engine::Text* coin = coinInfo.Get()) {
        UIExtensionReactive::SubscribeToRichText<int32_t>(player.Coin(), coin).AddTo(owner);
    }
}

void PrepareClosedContent(Engine::Transform* mainContent, Engine::Button* closeButton,
                          Engine::Component* owner, std::function<void()> onClose, const char* page) {
    if (mainContent != nullptr) {
        mainContent->SetLocalScale(Engine::Vector3::Zero());
    }
    if (closeButton == nullptr) {
        Engine::Log::Error(std::string(page) + ": the template has no closeButton");
        // Everything below dereferences the button. The content has already been scaled to 0 at
        // this point.
        return;
    }
    closeButton->transform()->SetLocalScale(Engine::Vector3::Zero());
    OrlinFramework::UI::UIExtensionReactive::AddButtonClickListenner(closeButton, std::move(onClose), owner,
                                                                     kClickSkip);
}

// False means not yet, so a page can call this every frame. The caller has to remember a true
// result and stop calling, since no flag is kept here.
bool ShowNativeAdIfReady(const std::string& placement) {
    SDKBridge::Bridge* bridge = SDKBridge::Bridge::Instance();
    if (bridge == nullptr || !bridge->IsAdReady(placement, SDKBridge::Ads::BridgeAdType::Native)) {
        return false;
    }
    SDK::Ads::AdsHelper::Instance().ShowNativeAd(placement);
    return true;
}

void RemoveNativeAd(const std::string& placement) {
    SDK::Ads::AdsHelper::Instance().RemoveNativeAd(placement);
}

void RevealLater(Engine::Transform* target) {
    if (target == nullptr) {
        return;
    }
    // The callbacks hold the raw target pointer, so the link must end the tween together with the
    // target. The id lets other code stop it with Tween::Kill on the same transform. With a delay
    // of 3 s and a growth of 0.25 s, the button is at full size after 3.25 s.
    Engine::Tween::To([target] { return target->localScale(); },
                      [target](Engine::Vector3 v) { target->SetLocalScale(v); }, Engine::Vector3::One(),
                      kCloseButtonGrow)
        .SetDelay(kCloseButtonDelay)
        .SetLink(target)
        .SetId(target);
}

void PlayCollectSound() {
    if (OrlinFramework::Audio::AudioManager* audio = OrlinFramework::Audio::AudioManager::Instance()) {
        audio->PlaySound(kCollectSound);
    }
}

}  // namespace Movie::Redeem::RewardPopupParts
