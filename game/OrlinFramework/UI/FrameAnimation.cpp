/*
 * Plays a list of sprites once on an image as a coroutine, then deactivates the object. Each start
 * cancels the previous play and hands the new one a fresh token, so that two plays do not write to
 * the same image.
 */
#include "game/OrlinFramework/UI/FrameAnimation.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Image.hpp"

namespace OrlinFramework::UI {

void FrameAnimation::Awake() {
    if (!m_Image) {
        m_Image = GetComponent<Engine::Image>();
    }
    if (!m_Image && !animationSprites.empty()) {
        Engine::Log::Error("FrameAnimation on " + name() + " has no image to show its sprites");
    }
    PlayAnimation();
}

void FrameAnimation::PlayAnimation() {
    m_play.Cancel();
    // Linked to the destroy token, so destroying the component also cancels the play.
    m_play = Engine::CancellationTokenSource::CreateLinked({DestroyToken()});
    Play(m_play.Token()).Forget();
}

Engine::Task<> FrameAnimation::Play(Engine::CancellationToken token) {
    // Copies: the list may change while the frames play.
    const std::vector<std::shared_ptr<Engine::Sprite>> sprites = animationSprites;
    const float seconds = space;
    // The previous play ended by hiding the object, so a replay has to show it again.
    sceneObject()->SetActive(true);
    for (const auto& sprite : sprites) {
        if (Engine::Image* image = m_Image.Get()) {
            image->SetSprite(sprite);
        }
        // Ten sprites at 0.03 seconds take about 0.3 seconds; an empty list goes straight to
        // hiding.
        co_await Engine::Delay(seconds, Engine::TimeKind::Scaled, token);
    }
    sceneObject()->SetActive(false);
}

}  // namespace OrlinFramework::UI
