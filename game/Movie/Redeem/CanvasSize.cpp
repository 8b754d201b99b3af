/*
 * Finds the canvas size for the red packet, first by tag and then by climbing from a given
 * transform to its root canvas.
 */
#include "game/Movie/Redeem/CanvasSize.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace Movie::Redeem {
namespace {

constexpr const char* kCanvasTag = "Canvas";

// A missing object or one without a RectTransform counts as zero size. A tagged object without a
// rectangle therefore yields zero too, and the fallback below is not tried.
Engine::Vector2 SizeOf(const Engine::SceneObject* object) {
    const Engine::RectTransform* rect = object != nullptr ? object->rectTransform() : nullptr;
    return rect != nullptr ? Engine::Vector2(rect->rect().width, rect->rect().height)
                           : Engine::Vector2::Zero();
}

}  // namespace

Engine::Vector2 MainCanvasSize(const Engine::Transform* near) {
    if (const Engine::SceneObject* tagged = Engine::SceneObject::FindWithTag(kCanvasTag)) {
        return SizeOf(tagged);
    }
    const Engine::Canvas* canvas =
        near != nullptr ? near->sceneObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (canvas != nullptr) {
        // The nearest canvas may be nested in another, so its own size could be smaller than the
        // whole.
        canvas = canvas->rootCanvas();
    }
    Engine::Log::Warning(std::string("No object is tagged \"") + kCanvasTag + "\": " +
                         (canvas != nullptr ? "the red packet uses the size of the canvas it is on"
                                            : "the red packet has no canvas to move in"));
    return canvas != nullptr ? SizeOf(canvas->sceneObject()) : Engine::Vector2::Zero();
}

}  // namespace Movie::Redeem
