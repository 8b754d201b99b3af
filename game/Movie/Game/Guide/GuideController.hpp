#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RaycastFilter.hpp"
#include "game/Movie/Game/Guide/CircleGuide.hpp"
#include "game/Movie/Game/Guide/GuideTypes.hpp"
#include "game/Movie/Game/Guide/RectGuide.hpp"

namespace Engine {
class ComponentRegistry;
}

namespace Movie::Game::Guide {

// The spotlight mask: an image over the whole screen, darkened by a mask material
// except for a hole over the target. Touches inside the hole pass through to the
// control below; a touch released there runs TouchTargetAction (with checkMask off,
// a touch released anywhere does).
class GuideController final : public Engine::Behaviour, public Engine::ICanvasRaycastFilter {
public:
    static constexpr const char* kNoMaskError = "mask 初始化失败!";
    static constexpr const char* kNoMaterialError = "材质未赋值!";

    std::function<void()> TouchTargetAction;
    bool checkMask = true;
    Engine::Ref<CircleGuide> circleGuide;
    Engine::Ref<RectGuide> rectGuide;
    std::shared_ptr<Engine::Material> rectMat;
    std::shared_ptr<Engine::Material> circleMat;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<Engine::RectTransform> target;
    GuideType guideType = GuideType::Rect;
    bool mouseDown = false;
    // Whether the last hit test landed on the mask (outside the hole).
    mutable bool isRaycast = true;

    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, GuideType guideType,
               TranslateType translateType, float time);
    void Guide(Engine::Canvas* canvas, Engine::RectTransform* target, GuideType guideType, float scale,
               float time, TranslateType translateType, float moveTime);
    // The hole's centre of the active shape, in canvas coordinates.
    Engine::Vector3 Center() const;

    // Empty once the mask found its image and both materials; else why it cannot guide.
    const std::string& InitError() const { return m_initError; }

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint,
                                const Engine::Camera* eventCamera) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    GuideBase* Shape(GuideType type) const;
    void Select(Engine::RectTransform* target, GuideType type);

    std::string m_initError;
};

void RegisterGuideController(Engine::ComponentRegistry& registry);

}  // namespace Movie::Game::Guide
