#pragma once

#include "engine/core/Args.hpp"
#include "engine/reactive/Subscription.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}
namespace Movie::Server {
struct GameConfigResponse;
}

namespace Movie {

// The first page of the start scene. It waits for the privacy consent (the consent
// popup is shown while it is missing), then fills its bar over about four seconds while
// it logs the player in, reads the A/B switches and loads the config tables, and hands
// over to the game scene once both the scene load and the bar are ready. A failure on the
// way opens the network popup, whose retry runs the login sequence again.
class UILoading final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPrivacyPopupPath = "Common/Prefab/UIPrivacyPopup";
    static constexpr const char* kNetworkPopupPath = "Game/Prefab/networkPopup";
    // The bar fills at this many progress units per second of game time...
    static constexpr float kFillPerSecond = 0.25f;
    // ...up to here, where it waits for the login sequence.
    static constexpr float kHoldAt = 0.99f;
    // Consent is delivered this many frames after the page opens (and after each change).
    static constexpr int kConsentDelayFrames = 5;
    // The bar fill's width is progress × kBarSpan + kBarMinWidth, its height kBarHeight.
    static constexpr float kBarSpan = 465.0f;
    static constexpr float kBarMinWidth = 100.0f;
    static constexpr float kBarHeight = 72.0f;

    Engine::Ref<Engine::RectTransform> progressImage;  // the bar's fill
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> titleImage;
    Engine::Ref<Engine::Text> numTex;  // the caption "正在加载中 N%"
    // An object of the page that outlives the scene change (marked when the page wakes).
    Engine::Ref<Engine::SceneObject> arrawObj;

    // The shown progress, 0..1; setting it clamps, stores and redraws.
    float Progress() const { return m_Progress; }
    void Progress(float value);
    // Draws `value` as it is: the fill's size and the caption (the percentage truncated).
    void SetProgress(float value);
    // Whether the last login step succeeded.
    bool IsLoginSuccess() const { return _isloginSuccess; }

    void OnCreate(const Engine::Args& objects) override;
    // Loads the start scene again (a held game-scene load is dropped first, else the
    // reload would queue behind it).
    void OnReLoadClick();
    // The login sequence: the game-scene load with held activation, server clock, login,
    // switches, config tables, then activation once the bar is full. A failure opens the
    // network popup with a retry that runs it again.
    Engine::Task<> Login();
    // Applies a fetched game configuration: the ad timing into AdsConfig.
    void InitConfig(const Server::GameConfigResponse& gameConfig);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAgree(bool agree);
    static Engine::Task<> ProgressAnimation(Engine::Ref<UILoading> self);
    static Engine::Task<> LoginSequence(Engine::Ref<UILoading> self);
    static Engine::Task<> OfferRetry(Engine::Ref<UILoading> self);
    static Engine::Task<> RetryLogin(Engine::Ref<UILoading> self);

    bool _isloginSuccess = false;
    float m_Progress = 0.0f;
    Engine::Subscription m_privacyAgree;

    friend void RegisterUILoading(Engine::ComponentRegistry& registry);
};

void RegisterUILoading(Engine::ComponentRegistry& registry);

}  // namespace Movie
