/*
 * Builds tweens whose lambdas reach the target through raw pointers. The link to the target's
 * destroy token therefore matters: without it a tween could outlive the object its pointer names.
 * Callers must pass a live target, since the token is taken from it at once.
 */
#include "game/Movie/Game/Guide/GuideTweens.hpp"

#include <utility>

namespace Movie::Game::Guide {

Engine::Tween TweenScale(Engine::Transform* t, Engine::Vector3 end, float seconds) {
    return Engine::Tween::To([t] { return t->localScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); },
                             end, seconds)
        .SetLink(t->DestroyToken())
        .SetId(t);
}

// The id is the Transform base pointer, the same one TweenScale uses, so a kill by that pointer
// covers both.
Engine::Tween TweenAnchorPosX(Engine::RectTransform* t, float x, float seconds) {
    return Engine::Tween::To([t] { return t->anchoredPosition().x; },
                             [t](float v) {
                                 // y is read anew at each step, so a change made to it elsewhere
                                 // survives the slide.
                                 t->SetAnchoredPosition({v, t->anchoredPosition().y});
                             },
                             x, seconds)
        .SetLink(t->DestroyToken())
        .SetId(static_cast<Engine::Transform*>(t));
}

Engine::Tween TweenAlpha(Engine::Graphic* g, float alpha, float seconds) {
    return Engine::Tween::To([g] { return g->color().a; },
                             [g](float a) {
                                 Engine::Color c = g->color();
                                 c.a = a;
                                 g->SetColor(c);
                             },
                             alpha, seconds)
        .SetLink(g->DestroyToken())
        .SetId(g);
}

Engine::Tween TweenTypeText(Engine::Text* text, std::string value, float seconds) {
    return Engine::Tween::TypeText([text](const std::string& s) { text->SetText(s); }, std::move(value),
                                   seconds)
        .SetLink(text->DestroyToken())
        .SetId(text);
}

}  // namespace Movie::Game::Guide
