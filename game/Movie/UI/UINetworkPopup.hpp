#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"
#include "engine/ui/Button.hpp"
#include "game/OrlinFramework/UI/UIBasePage.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::UI {

// The network-error popup ("Game/Prefab/networkPopup"), the common recovery of a failed
// server step: retry runs the step again, close quits the app. Callers open it after an
// awaited step failed and add that step to `reTryDelegate`.
class UINetworkPopup final : public OrlinFramework::UI::UIBasePage {
public:
    static constexpr const char* kPath = "Game/Prefab/networkPopup";

    // The steps to run again on retry: each a callable that starts a task. Several
    // callers may add to one popup; retry starts them all in the order added.
    class ReTryDelegate {
    public:
        using Step = std::function<Engine::Task<>()>;

        ReTryDelegate& operator+=(Step step);
        bool empty() const { return m_steps.empty(); }
        size_t size() const { return m_steps.size(); }
        // Starts every step and lets its task run on without waiting for it (a failure
        // of a task goes to the unobserved-error log). A step that throws as it is
        // started is logged as an error and the others still start.
        void Invoke() const;

    private:
        std::vector<Step> m_steps;
    };

    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Button> reTryBtn;
    ReTryDelegate reTryDelegate;

protected:
    void Awake() override;
    void Start() override;

private:
    // Retry: start the steps, then close at once (before they finish).
    void ReTry();
    // Close: the player gives up; the app ends.
    void Quit();
};

void RegisterUINetworkPopup(Engine::ComponentRegistry& registry);

}  // namespace Movie::UI
