#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Cancellation.hpp"
#include "engine/task/Task.hpp"

namespace Engine {
class ComponentRegistry;
class Image;
}  // namespace Engine

namespace OrlinFramework::UI {

// A flip-book: shows its sprites one after the other on an image, once, then hides its
// object. It plays when created and on each PlayAnimation.
class FrameAnimation : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<Engine::Sprite>> animationSprites;
    // Seconds of game time each sprite stays.
    float space = 0.03f;

    int AnimationAmount() const { return static_cast<int>(animationSprites.size()); }
    // Plays the flip-book once from the first frame (a running play stops).
    void PlayAnimation();

protected:
    void Awake() override;

private:
    friend void RegisterWidgetComponents(Engine::ComponentRegistry& registry);
    Engine::Task<> Play(Engine::CancellationToken token);

    // The image that shows the sprites; the image on the same object when not set.
    Engine::Ref<Engine::Image> m_Image;
    Engine::CancellationTokenSource m_play;
};

}  // namespace OrlinFramework::UI
