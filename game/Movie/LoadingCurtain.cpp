/*
 * Drives the curtain through three states: invisible while waiting, opaque when another scene
 * becomes active, then fading until it destroys its own scene object. The scene-change event
 * starts the fade and Update carries it on.
 */
#include "game/Movie/LoadingCurtain.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/Movie/SceneNames.hpp"

namespace Movie {

void LoadingCurtain::Awake() {
    // A scene's objects wake after it became the active one.
    m_home = Engine::SceneManager::GetActiveScene();
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = 0.0f;
        // Not turned on again here, so the curtain lets input through even while it is opaque.
        g->blocksRaycasts = false;
    }
    m_sceneChanged = Engine::SceneManager::activeSceneChanged().Connect(
        [this](Engine::Scene, Engine::Scene next) { OnActiveSceneChanged(next); });
}

void LoadingCurtain::OnDestroy() {
    // The handler captures this, so it must not outlive the curtain.
    m_sceneChanged.Disconnect();
}

void LoadingCurtain::OnActiveSceneChanged(Engine::Scene next) {
    // A further scene change during a fade neither restarts it nor cuts it short.
    if (next == m_home || m_fading) {
        return;
    }
    if (next.name() == SceneNames::Start) {
        Engine::Destroy(sceneObject());
        return;
    }
    m_fading = true;
    m_elapsed = 0.0f;
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = 1.0f;
    }
}

void LoadingCurtain::Update() {
    if (!m_fading) {
        return;
    }
    m_elapsed += Engine::Time::unscaledDeltaTime();
    // With fadeSeconds 0.4, an elapsed 0.1 gives 0.75. A zero or negative duration skips the
    // division and ends the fade on the first update.
    const float shown = fadeSeconds > 0.0f ? 1.0f - m_elapsed / fadeSeconds : 0.0f;
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = std::max(shown, 0.0f);
    }
    if (shown <= 0.0f) {
        m_fading = false;
        Engine::Destroy(sceneObject());
    }
}

void RegisterLoadingCurtain(Engine::ComponentRegistry& registry) {
    registry.Register<LoadingCurtain>("Movie.LoadingCurtain")
        .Field("group", &LoadingCurtain::group)
        .Field("fadeSeconds", &LoadingCurtain::fadeSeconds);
}

}  // namespace Movie
