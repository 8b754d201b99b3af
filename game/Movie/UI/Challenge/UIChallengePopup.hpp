#pragma once

#include <optional>
#include <vector>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI {

class UIChallengeItem;

// The answer challenge ("Game/Prefab/UIChallengePopup"): the right answers so far on a
// bar over the milestones, and one row per milestone (locked, claimable, claimed) as
// the server keeps them. Opening it loads the list; without one it closes itself.
class UIChallengePopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Game/Prefab/UIChallengePopup";
    static constexpr const char* kProgressText = "当前{0}题";

    Engine::Ref<Engine::Transform> Content;
    Engine::Ref<Engine::Transform> ProgressFrame;
    Engine::Ref<Engine::Transform> ItemList;
    Engine::Ref<Engine::Button> CloseBtn;
    Engine::Ref<Engine::SceneObject> laodingAnim;
    // In milestone order, as the server lists them.
    std::vector<Engine::Ref<UIChallengeItem>> challengeItems;
    Engine::Ref<Engine::Text> lvInfo;
    Engine::Ref<Engine::Image> progressBar;
    std::optional<std::vector<Server::ChallengeItemInfo>> itemsList;

    void OnCreate(const Engine::Args& objects) override;
    // Refreshes the progress and the rows from `list`, or from the server without one
    // (started, not awaited). With no list at all the popup closes.
    void InitUI(std::optional<std::vector<Server::ChallengeItemInfo>> list);
    Engine::Task<> InitUIAsync(std::optional<std::vector<Server::ChallengeItemInfo>> list);
    // The progress text and the bar, from LocalStorage::ScbCorrectNum.
    void InitProgress();
    // Sets the withdraw guide's flag, then closes.
    void Close() override;

protected:
    void Awake() override;

private:
    static Engine::Task<> Refresh(Engine::Ref<UIChallengePopup> self,
                                  std::optional<std::vector<Server::ChallengeItemInfo>> list);
    void ApplyStatuses();
};

void RegisterUIChallengePopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI
