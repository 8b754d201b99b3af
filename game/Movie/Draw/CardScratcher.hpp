#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/task/Task.hpp"

namespace Engine {
class ComponentRegistry;
class Material;
class RectTransform;
class RenderTexture;
}  // namespace Engine

namespace Movie::Draw {

// One scratch area of a card: while the primary pointer is held, strokes from the last
// to the current pointer position are painted into an off-screen texture with the brush
// material `mat`, and the covering layer `mask` is drawn with that texture as its
// cut-out. When a touch ends, the share still covered is measured once from the
// texture's 1 x 1 mip level (1 = untouched).
//
// Points are normalised over the mask's rectangle from its lower-left corner; the stroke
// radius is in heights of the mask (the brush corrects x by the mask's aspect).
class CardScratcher final : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::Material> mat;  // the brush (shared asset; this area paints with its own copy)
    Engine::Ref<Engine::RectTransform> mask;
    float scratchRadius = 0.08f;

    // The first touch inside the area since the last Clear.
    Engine::Event<> OnScratchStart;
    // After each measurement, with the new progress.
    Engine::Event<float> OnProgressChange;

    float Progress() const { return _progress; }
    // Every stroke erased: fully covered again.
    void Clear();

    // The texture the strokes go into (nullptr until the area has a mask with a size).
    const Engine::RenderTexture* Texture() const { return _texture.get(); }
    // The brush this area paints with (its own copy of `mat`).
    const Engine::Material* Brush() const { return _brush.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool EnsureTexture();
    // The pointer as a point of the mask, normalised; false when it has none.
    bool NormalisedPoint(Engine::Vector2& point) const;
    void Paint(Engine::Vector2 point);
    static Engine::Task<> MeasureAtEndOfFrame(Engine::Ref<CardScratcher> self);
    void MeasureProgress();

    float _maskWidth = 0;
    float _maskHeight = 0;
    Engine::Vector2 _lastTouchPos{0, 0};
    bool _isTouching = false;
    bool _isFirstTouch = true;
    float _aspect = 1;
    float _progress = 1;
    std::shared_ptr<Engine::RenderTexture> _texture;
    std::shared_ptr<Engine::Material> _brush;
};

void RegisterCardScratcher(Engine::ComponentRegistry& registry);

}  // namespace Movie::Draw
