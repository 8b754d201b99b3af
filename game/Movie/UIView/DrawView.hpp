#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/DateTime.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "game/Config/CardConfig.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"

namespace Engine {
class ComponentRegistry;
class SceneObject;
class Sprite;
class Template;
class Text;
}  // namespace Engine

namespace Movie::Draw {
class ScratchPage;
}

namespace Movie::UIView {

// The scratch-card tab: the player's cards from the server, a countdown to the next
// refresh of the list (12:00, 18:00 and 24:00 on the device's calendar, against the
// server's clock) and the open card (ScratchPage).
class DrawView final : public UIBaseView {
public:
    // How long the countdown waits before it looks again when the server's time is
    // already past the device's end of day (the device's date lags behind).
    static constexpr double kEndOfDayWaitSeconds = 5.0;

    Engine::Ref<Engine::Transform> scrollviewContent;
    Engine::Ref<Draw::ScratchPage> scratchPage;
    std::shared_ptr<Engine::Template> cardPrefab;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::SceneObject> expectImg;
    Engine::Ref<Engine::SceneObject> loadingAnim;
    std::vector<std::shared_ptr<Engine::Sprite>> cardSpriteList;
    std::vector<Engine::Ref<Engine::SceneObject>> cardList;

    void Show() override;
    void Hide() override;
    // Rebuilds the card list from the server.
    Engine::Task<> InitCards();
    void OpenScratchPage(const CardConfig& cardCfg, bool isFirst);
    // Shows the card list again (after a card).
    void ShowList();

    // Seconds from the server's now to the next refresh time; 0 when the server's time is
    // at or past the end of the device's day.
    int32_t totalSec() const;
    static int32_t SecondsToRefresh(int64_t nowStamp, const Engine::DateTime& deviceToday);
    bool IsTicking() const { return _isTiking; }

protected:
    void InitUI() override;

private:
    static Engine::Task<> CardTimeTik(Engine::Ref<DrawView> self);
    static Engine::Task<> BuildCards(Engine::Ref<DrawView> self, uint64_t generation);
    void ShowCountdown(int64_t seconds);

    bool _isTiking = false;
    uint64_t _buildGeneration = 0;
};

void RegisterDrawView(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
