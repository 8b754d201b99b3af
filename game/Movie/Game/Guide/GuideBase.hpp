#pragma once

#include <array>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"

namespace Movie::Game::Guide {

// A spotlight hole on the mask image of its object: it measures a target rectangle in
// the canvas's coordinates (the space the mask shader cuts the hole in), moves the
// hole's centre there (at once or gliding), and lets the shape grow or shrink it onto
// the target. Without a target the hole is far larger than the screen: nothing is dark.
class GuideBase : public Engine::Behaviour {
public:
    static constexpr float kNoTargetReach = 2000.0f;

    std::shared_ptr<Engine::Material> material;
    Engine::Vector3 center;
    Engine::Ref<Engine::RectTransform> target;
    // Lower-left, upper-left, upper-right, lower-right, in canvas coordinates.
    std::array<Engine::Vector3, 4> targetCorners{};
    float scaleTimer = 0;
    float scaleTime = 0;
    bool isScaling = false;
    Engine::Vector3 startCenter;
    float centerTimer = 0;
    float centerTime = 0;
    bool isMoving = false;

    // Points the hole at `target` (nullptr: no hole); `time` is the glide's length for
    // TranslateType::Slow.
    virtual void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, TranslateType translateType,
                       float time);
    // The same, with a hole that starts `scale` times the target's size and reaches it
    // in `time` seconds; `moveTime` is the glide's length.
    virtual void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, float scale, float time,
                       TranslateType translateType, float moveTime);

    static const int kCenterId;

protected:
    void Update() override;
    // The shape's size while it scales, at `scaleTimer` in [0, 1]; with `done` the
    // scaling has just ended and the real size applies.
    virtual void ApplyScaling(bool /*done*/) {}
};

}  // namespace Movie::Game::Guide
