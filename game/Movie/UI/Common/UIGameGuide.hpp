#pragma once

#include <functional>
#include <string>

#include "engine/core/Args.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/Game/Guide/GuideController.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI::Common {

// The spotlight guide ("Common/Prefab/UIGameGuide"): the screen darkens except for a
// hole over one control of the main screen, a character slides in with a speech bubble
// whose text types itself out, and a finger points at the control. The guide closes
// when the player releases a touch inside the hole, or (auto-close) by itself a moment
// after the text, when any touch also closes it.
class UIGameGuide final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Common/Prefab/UIGameGuide";
    static constexpr const char* kDefaultInfo = "达成目标关卡即可获取对应的红包奖励，最高可获得100元!";
    static constexpr float kMaskAlpha = 0.43f;

    Engine::Ref<Engine::Transform> finger;
    Engine::Ref<Engine::Transform> steps;
    std::function<void()> completeAction;
    Engine::Ref<Engine::Transform> leftTip;
    Engine::Ref<Engine::Transform> rightTip;
    Engine::Ref<Engine::Transform> tipPopup;
    Engine::Ref<Engine::SceneObject> npc;
    Engine::Ref<Engine::Text> textPopup;
    Engine::Ref<Engine::RectTransform> target;
    bool autoClose = false;
    float doTextTime = 2;
    std::string infoText = kDefaultInfo;
    Engine::Ref<Movie::Game::Guide::GuideController> guideController;
    Engine::Ref<Engine::Canvas> canvas;
    Movie::Game::Guide::GuideDirection guideDrc = Movie::Game::Guide::GuideDirection::Left;
    bool isClose = false;

    // Opens the guide with [target, side, text, typing seconds, auto-close, close action].
    static Engine::Task<Engine::Ref<UIGameGuide>> Show(Movie::Game::Guide::GuideObjectType target,
                                                       Movie::Game::Guide::GuideDirection guideDrc,
                                                       std::string info, float time, bool autoClose,
                                                       std::function<void()> closeAction);
    // The placeholder's name under "steps" for a target.
    static const char* TargetName(Movie::Game::Guide::GuideObjectType target);

    void OnCreate(const Engine::Args& objects) override;
    // Plays the closing animation, closes the page, then runs completeAction; once.
    void Close() override;

protected:
    void Start() override;

private:
    void OnTouchTarget();
    static Engine::Task<> TypingSequence(Engine::Ref<UIGameGuide> self);
    static Engine::Task<> CloseSequence(Engine::Ref<UIGameGuide> self);
};

void RegisterUIGameGuide(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI::Common
