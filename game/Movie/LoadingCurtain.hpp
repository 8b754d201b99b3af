#pragma once

#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie {

// The loading screen's curtain over the hand-over to the game scene. The loading page
// keeps it across the scene change (it is the page's survivor object); while the start
// scene runs it is invisible. When another scene becomes active it covers that scene's
// first frames with the loading background and fades out, then removes itself. When the
// start scene loads again it goes at once: the new start scene brings its own.
class LoadingCurtain final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> group;  // what fades
    float fadeSeconds = 0.4f;                // of unscaled time

    bool IsFading() const { return m_fading; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnActiveSceneChanged(Engine::Scene next);

    Engine::Scene m_home;  // the start scene this curtain came with
    bool m_fading = false;
    float m_elapsed = 0.0f;
    Engine::ScopedConnection m_sceneChanged;
};

void RegisterLoadingCurtain(Engine::ComponentRegistry& registry);

}  // namespace Movie
