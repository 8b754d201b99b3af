#pragma once

#include <memory>

#include "engine/core/Args.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Animation.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "game/OrlinFramework/UI/E_UILayer.hpp"
#include "game/OrlinFramework/UI/UIBase.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace OrlinFramework::UI {

class UIManager;

// Base of every page: a scene object built from a page template whose root carries a
// UIBasePage (or a class derived from it). The page settings below come from the
// template; the page manager reads them.
//
// Life cycle: opened -> OnCreate(objects) -> (OnPause / OnResume while another stack
// popup covers it) -> Close() or CloseAsync() -> OnClose -> destroyed, or parked hidden
// when the template marks the page cached and re-created by the next open of its name.
class UIBasePage : public UIBase {
public:
    bool isPopup() const { return m_IsPopup; }
    bool isStackPopup() const { return m_IsStackPopup; }
    bool singleton() const { return m_Singleton; }
    bool cached() const { return m_Cached; }
    // Popup for popups, else the template's layer.
    virtual E_UILayer UILayer() const;
    // The animation component that plays the page clips: as assigned, or (with
    // m_UseAnimation and none assigned) the page object's own, added when missing.
    Engine::Animation* PageAnimation();

    // Clears the closed flag and starts the create clip. Overrides call it first, then
    // read their arguments.
    virtual void OnCreate(const Engine::Args& objects);
    virtual void OnClose() {}
    // Starts the resume clip.
    virtual void OnResume();
    virtual void OnPause() {}

    // Closes the page through the page manager once; a second call does nothing.
    void Close() override;
    // Plays the close clip to its end, then closes.
    virtual Engine::Task<> CloseAsync();
    void CloseAsyncForget();

    // Waits `seconds` of game time, or less when the page closes meanwhile; fails with
    // std::runtime_error("Page Close Exception") when the page is closed at the end, so
    // that a page flow awaiting it stops there.
    Engine::Task<> Delay(float seconds);

protected:
    void OnDestroy() override;
    // Plays a clip on PageAnimation() until it ends or the page closes; a fault is logged
    // as a warning and never propagates.
    Engine::Task<> PlayPageAnimationClip(std::shared_ptr<Engine::AnimationClip> clip);

    // Page settings, from the template.
    bool m_IsPopup = false;
    bool m_IsStackPopup = true;
    bool m_Singleton = true;
    bool m_Cached = false;
    E_UILayer m_UILayer = E_UILayer::Default;
    Engine::Ref<Engine::Animation> m_PageAnimation;
    bool m_UseAnimation = false;
    std::shared_ptr<Engine::AnimationClip> m_CreateAni;
    std::shared_ptr<Engine::AnimationClip> m_ResumeAni;
    std::shared_ptr<Engine::AnimationClip> m_CloseAni;

private:
    friend class UIManager;
    friend void RegisterFrameworkComponents(Engine::ComponentRegistry& registry);
};

}  // namespace OrlinFramework::UI
