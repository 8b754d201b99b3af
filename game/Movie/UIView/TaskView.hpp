#pragma once

#include "engine/scene/Ref.hpp"
#include "game/Movie/UI/Leaderboard/UILeaderboard.hpp"
#include "game/Movie/UIView/UIBaseView.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UIView {

// The task tab: today's leaderboard when the "RANK_SHOW" switch is on; without it the
// tab shows its content without a board.
class TaskView final : public UIBaseView {
public:
    Engine::Ref<Movie::UI::Leaderboard::UILeaderboard> leaderboard;

    // Shows the view; with "RANK_SHOW" on also the leaderboard, which loads afresh.
    void Show() override;
    // Hides the view and drops the leaderboard's data, so the next showing reloads it.
    void Hide() override;
};

void RegisterTaskView(Engine::ComponentRegistry& registry);

}  // namespace Movie::UIView
