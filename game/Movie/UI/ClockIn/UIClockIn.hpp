#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/UI/ClockIn/PathItem.hpp"
#include "game/Movie/UI/ClockIn/SignInItem.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::ClockIn {

// The 30-day clock-in track. A day counts once the player has watched the day's
// rewarded videos; the server keeps the counts. The page shows the videos still needed
// today and the days clocked in, lights the days done and, once a day when today is
// complete, opens the completion popup.
class UIClockIn final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "ClockIn/UIClockIn";
    static constexpr const char* kCompletePopupPath = "ClockIn/UIClockInCompletePopup";
    static constexpr const char* kLoadFailedToast = "获取打卡数据失败，请检查网络";
    static constexpr int32_t kTrackDays = 30;

    Engine::Ref<Engine::Button> backBtn;
    // The day items in day order, and the track segments, one per day item.
    std::vector<Engine::Ref<SignInItem>> SignItems;
    std::vector<Engine::Ref<PathItem>> PathItems;
    Engine::Ref<Engine::Text> signedDayText;
    Engine::Ref<Engine::Text> RedpackCountToday;
    Engine::Ref<Engine::SceneObject> loadingAnim;
    Engine::Ref<Engine::SceneObject> scrollArea;

    // Numbers the day items, then Init.
    void OnCreate(const Engine::Args& objects) override;
    // Loads and shows the clock-in state (started, not awaited).
    void Init();
    // Init as a task, for callers that wait for it; it never fails.
    Engine::Task<> InitAsync();
    // The withdraw tab, and this page closes.
    void ToWithDrawPage();
    void OnBackBtnClicked();

    // The award days: the completion popup leads to the withdraw tab on them.
    static bool IsAwardDay(int32_t day);
    // Shows a loaded state: the counts, and the day items lit up to `days` (a count the
    // track cannot show, outside 0..30, leaves the items as they are).
    void ShowState(int32_t videosLeft, int32_t days);

protected:
    void Awake() override;

private:
    static Engine::Task<> Load(Engine::Ref<UIClockIn> self);
};

void RegisterUIClockIn(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::ClockIn
