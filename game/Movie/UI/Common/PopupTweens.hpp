/*
 * Builds the small animations that the round result popups share. Each helper pairs a getter with
 * a setter on one target and returns the tween, so the caller can still add a delay, an ease or
 * loops. The setters read the target again at each step, which lets tweens on different parts of
 * the same property run side by side.
 */
#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"

// Tweens of the round result popups, each linked to its target so that it stops
// quietly when the target is destroyed with its page.
namespace Movie::UI::Common::PopupTweens {

// The end scale is the same on all three axes, so uneven or mirrored scaling is lost by the end.
inline Engine::Tween ScaleTo(Engine::Transform* t, float scale, double seconds) {
    return Engine::Tween::To([t] { return t->localScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); },
                             Engine::Vector3{scale, scale, scale}, seconds)
        .SetLink(t);
}

inline Engine::Tween LocalMoveX(Engine::Transform* t, float x, double seconds) {
    return Engine::Tween::To([t] { return t->localPosition().x; },
                             [t](float v) {
                                 // Only x is replaced in the position read at this moment; y and z
                                 // keep whatever other code has set meanwhile.
                                 Engine::Vector3 p = t->localPosition();
                                 p.x = v;
                                 t->SetLocalPosition(p);
                             },
                             x, seconds)
        .SetLink(t);
}

inline Engine::Tween AnchoredMoveX(Engine::RectTransform* t, float x, double seconds) {
    return Engine::Tween::To([t] { return t->anchoredPosition().x; },
                             [t](float v) {
                                 t->SetAnchoredPosition({v, t->anchoredPosition().y});
                             },
                             x, seconds)
        .SetLink(t);
}

inline Engine::Tween FadeTo(Engine::Graphic* g, float alpha, double seconds) {
    return Engine::Tween::To([g] { return g->color().a; },
                             [g](float a) {
                                 // Red, green and blue are taken from the current colour, so a
                                 // fade leaves the tint alone.
                                 Engine::Color c = g->color();
                                 c.a = a;
                                 g->SetColor(c);
                             },
                             alpha, seconds)
        .SetLink(g);
}

// Drives all four channels, alpha included, so running it together with FadeTo on one graphic
// makes both write the alpha.
inline Engine::Tween ColorTo(Engine::Graphic* g, Engine::Color color, double seconds) {
    return Engine::Tween::To([g] { return g->color(); }, [g](Engine::Color c) { g->SetColor(c); }, color,
                             seconds)
        .SetLink(g);
}

}  // namespace Movie::UI::Common::PopupTweens
