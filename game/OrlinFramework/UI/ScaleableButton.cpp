/*
 * Turns pointer presses and releases into scale tweens on the object's transform, as long as its
 * button takes clicks. One handle holds the current tween, and each handler kills it before
 * starting the next, so a press during a bounce does not leave two tweens writing the scale.
 */
#include "game/OrlinFramework/UI/ScaleableButton.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"

namespace OrlinFramework::UI {

Engine::Button* ScaleableButton::Button() {
    if (!m_button) {
        m_button = GetComponent<Engine::Button>();
    }
    return m_button.Get();
}

bool ScaleableButton::Interactable() {
    const Engine::Button* b = Button();
    return b != nullptr && b->enabled() && b->interactable();
}

Engine::Tween ScaleableButton::ScaleTo(float scale, float seconds) {
    Engine::Transform* t = transform();
    // Starts from the current scale, so an interrupted bounce continues without a jump. The link
    // ties the tween to this component, as the lambdas hold a raw transform pointer.
    return Engine::Tween::To([t] { return t->localScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); },
                             Engine::Vector3{scale, scale, scale}, seconds)
        .SetLink(this);
}

void ScaleableButton::OnPointerDown(Engine::PointerEventData&) {
    if (!Interactable()) {
        return;
    }
    scaleTween.Kill();
    scaleTween = ScaleTo(downScale, downDuration);
}

void ScaleableButton::OnPointerUp(Engine::PointerEventData&) {
    if (!Interactable()) {
        return;
    }
    scaleTween.Kill();
    // With the defaults, the scale goes to 1.1 in 0.1 seconds and then to 1 in another 0.1.
    scaleTween = Engine::Sequence::Create()
                     .Append(ScaleTo(upScale, upDuration))
                     .Append(ScaleTo(1.0f, resetDuration))
                     .SetLink(this);
}

void ScaleableButton::OnDestroy() {
    scaleTween.Kill();
}

}  // namespace OrlinFramework::UI
