#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

// Steps the reward popups share.
namespace Movie::Redeem::RewardPopupParts {

inline constexpr const char* kNativePlacement = "ad_native";
inline constexpr const char* kCollectSound = "Game/Audios/sucess.wav";
// The close button shows this long after the popup opened, growing in 0.25 s.
inline constexpr float kCloseButtonDelay = 3.0f;
inline constexpr float kCloseButtonGrow = 0.25f;
// How long the collected reward stays on screen while its icons fly.
inline constexpr double kCollectSeconds = 1.5;
inline constexpr int kFlyIcons = 15;
inline constexpr float kClickSkip = 0.5f;

// "+0.30元": fen shown in yuan with two decimals.
std::string CashText(int32_t fen);
// "+12颗".
std::string CoinText(int32_t coins);
// After a doubling video: "+0.6 元" (yuan in general format) and "+24 颗".
std::string DoubledCashText(int32_t fen);
std::string DoubledCoinText(int32_t coins);

// The balance texts under `topBar` ("Coin/info", "Cash/info"), bound to the player's
// coins and cash for the lifetime of `owner`. A missing one is an error line naming
// `page`; the other still binds.
void BindBalances(const Engine::Transform* topBar, Engine::Component* owner,
                  Engine::Ref<Engine::Text>& coinInfo, Engine::Ref<Engine::Text>& cashInfo, const char* page);

// The popup's opening state: `mainContent` and `closeButton` at scale 0 (they grow in
// later), the close button's clicks going to `onClose` for the lifetime of `owner`. A
// template without a close button is an error line naming `page`.
void PrepareClosedContent(Engine::Transform* mainContent, Engine::Button* closeButton,
                          Engine::Component* owner, std::function<void()> onClose, const char* page);

// Shows the native ad of `placement` when the SDK has one ready; true when it did.
bool ShowNativeAdIfReady(const std::string& placement);
void RemoveNativeAd(const std::string& placement);

// Grows `target` from its scale to 1 after kCloseButtonDelay (a tween linked to it, with
// the target as its id).
void RevealLater(Engine::Transform* target);
void PlayCollectSound();

// The argument at `index` as a T; std::invalid_argument naming the page and the
// argument when it holds anything else.
template <class T>
T RequireArg(const Engine::Args& args, size_t index, const char* page, const char* name) {
    if (const T* value = Engine::TryArgAt<T>(args, index)) {
        return *value;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (const char* const* literal = Engine::TryArgAt<const char*>(args, index); literal && *literal) {
            return std::string(*literal);
        }
    }
    throw std::invalid_argument(std::string(page) + ": argument " + std::to_string(index) + " (" + name +
                                ") is missing or of the wrong type");
}

}  // namespace Movie::Redeem::RewardPopupParts
