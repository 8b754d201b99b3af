#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/UI/Leaderboard/UIRankItem.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Leaderboard {

// Today's ranking by the longest run of right answers, embedded in the task tab of the
// main screen. The tab fills it each time it shows (with "RANK_SHOW" on) and drops its
// data when it hides.
class UILeaderboard final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kLoadFailedToast = "获取排行榜数据失败，请检查网络";

    Engine::Ref<Engine::Button> backBtn;
    // The rows in rank order, and the player's own row.
    std::vector<Engine::Ref<UIRankItem>> rankItems;
    Engine::Ref<UIRankItem> myRankItem;
    Engine::Ref<Engine::SceneObject> loadingAnim;
    Engine::Ref<Engine::SceneObject> scrollArea;
    // Shown instead of the rows while nobody is on today's board (optional).
    Engine::Ref<Engine::SceneObject> emptyTip;

    // The last ranking shown (none before the first, and after the tab dropped it).
    const std::optional<Server::RankTodayInfoResponse>& data() const { return _data; }
    void ClearData() { _data.reset(); }

    // Loads and shows today's ranking (started, not awaited).
    void Init();
    // Init as a task that ends once the rows are filled (their avatars may still be on
    // their way); it never fails.
    Engine::Task<> InitAsync();
    void OnBackBtnClicked();
    // The board lives in its tab rather than in the page manager: closing hides it, and
    // the tab's next showing brings it back with fresh data.
    void Close() override;

protected:
    void Awake() override;

private:
    static Engine::Task<> Load(Engine::Ref<UILeaderboard> self, uint64_t load);

    std::optional<Server::RankTodayInfoResponse> _data;
    uint64_t m_Load = 0;  // the latest Init: an older reply that arrives late is dropped
};

void RegisterUILeaderboard(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Leaderboard
