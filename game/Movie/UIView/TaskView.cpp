/*
 * Adds a leaderboard to the base view's switching of background and content. The board is loaded
 * on each showing and emptied on each hiding, so it keeps no rows between visits.
 */
#include "game/Movie/UIView/TaskView.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/ABTest/ABTestManager.hpp"

namespace Movie::UIView {

void TaskView::Show() {
    UIBaseView::Show();
    if (!ABTest::ABTestManager::Instance().ABTest(ABTest::ABTestManager::RANK_SHOW)) {
        return;
    }
    if (Movie::UI::Leaderboard::UILeaderboard* board = leaderboard.Get()) {
        board->sceneObject()->SetActive(true);
        board->Init();
    }
}

void TaskView::Hide() {
    UIBaseView::Hide();
    // The switch is not asked here, so the data is cleared even if the board was never shown.
    if (Movie::UI::Leaderboard::UILeaderboard* board = leaderboard.Get()) {
        board->ClearData();
    }
}

void RegisterTaskView(Engine::ComponentRegistry& registry) {
    registry.Register<TaskView>("Movie.UIView.TaskView")
        .Base<UIBaseView>()
        .Field("leaderboard", &TaskView::leaderboard);
}

}  // namespace Movie::UIView
