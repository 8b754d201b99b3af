#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Leaderboard {

// The previous day's ranking result, opened by the main screen with the server's
// RankPopupInfoResponse. A winner collects the prize to WeChat here; giving it up asks
// first. Every close tells the server, so the same result is not offered again.
class UIRankPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Task/UIRankPopup";
    static constexpr const char* kLinkWeChatPath = "WithDraw/LinkWeChat/LinkWeChatWindow";
    static constexpr int32_t kStatusNotRanked = 0;
    static constexpr int32_t kStatusRanked = 1;
    static constexpr int32_t kStatusPrize = 2;
    static constexpr int32_t kStatusWithdrawn = 4;
    static constexpr float kPrizeHeight = 520;

    Engine::Ref<Engine::Image> titleImg;
    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Button> getBtn;
    Engine::Ref<Engine::Text> getBtnText;
    Engine::Ref<Engine::Text> rankingText;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> descText;
    // The box that asks before a prize is given up.
    Engine::Ref<Engine::SceneObject> confirmPopup;
    Engine::Ref<Engine::Button> okBtn;
    Engine::Ref<Engine::Button> cancleBtn;
    // The card whose height grows for a prize (the page's root covers the screen).
    Engine::Ref<Engine::Transform> popupRect;
    // The prize's art, shown with a prize in the room the taller card gives (optional).
    Engine::Ref<Engine::SceneObject> prizeArt;
    std::shared_ptr<Engine::Sprite> titleCongratsSprite;
    std::function<void()> onPopupClose;

    int32_t Status() const { return _status; }

    // [RankPopupInfoResponse]; nothing happens without it.
    void OnCreate(const Engine::Args& objects) override;
    // Collects the prize (started, not awaited), or closes without one.
    void OnClickGetBtn();
    Engine::Task<> CollectAsync();
    // Asks before giving up a prize, else closes.
    void OnCloseClick();
    void OnClosePopupOKClick();
    void OnClosePopupCancleClick();
    // Tells the server the popup was seen, then onPopupClose.
    void OnClose() override;

    // The toast of a successful collection: the amount in yuan floored to fen.
    static std::string WithdrawnToast(int32_t fen);
    // The toast of a refused one (empty for codes without a message).
    static std::string RefusalToast(int32_t code);

protected:
    void Awake() override;

private:
    static Engine::Task<> Collect(Engine::Ref<UIRankPopup> self);
    static Engine::Task<> TellServerClosed();

    int32_t _status = 0;
    bool m_Collecting = false;
};

void RegisterUIRankPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Leaderboard
