#pragma once

#include <vector>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Image.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// A feature toast ("Common/UIGuideToastPopup"): the pictures of one feature pop in one
// after the other, each held for two seconds, then the page closes.
class UIGuideToastPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/UIGuideToastPopup";

    enum class GuideToastType : int32_t {
        DIVIDEND = 0,
        LEVEL_CHALLENGE = 1,
        LEADERBOARD_CHALLENGE = 2,
        TASK = 3,
        LUCK_WHEEL = 4,
    };

    std::vector<Engine::Ref<Engine::Image>> dividendList;
    std::vector<Engine::Ref<Engine::Image>> levelChallengeList;
    std::vector<Engine::Ref<Engine::Image>> leaderboardChallengeList;
    std::vector<Engine::Ref<Engine::Image>> taskList;
    std::vector<Engine::Ref<Engine::Image>> luckWheelList;
    float startScale = 1;
    float endScale = 1;
    float animDuration = 1;

    static Engine::Task<> Show(int guideType);

    // [type]: the list to show. No argument (or an unknown type) shows nothing and closes.
    void OnCreate(const Engine::Args& objects) override;

private:
    const std::vector<Engine::Ref<Engine::Image>>* ListOf(int type) const;
    static Engine::Task<> Play(Engine::Ref<UIGuideToastPopup> self,
                               std::vector<Engine::Ref<Engine::Image>> images);
};

void RegisterUIGuideToastPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
