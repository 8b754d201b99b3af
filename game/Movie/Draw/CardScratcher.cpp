/*
 * Turns pointer movement into strokes on an off-screen texture and measures how much of the area
 * is still covered. Each frame makes sure that the texture fits the mask, converts the pointer to
 * a normalised point and paints a stroke from the previous point. Releasing the pointer schedules
 * one measurement for the end of that frame, which stores the progress and emits it. Without a
 * brush copy or a mask with a size, no stroke is painted.
 */
#include "game/Movie/Draw/CardScratcher.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ScratchShaders.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/RectTransformUtility.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/task/Delay.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Input.hpp"

namespace Movie::Draw {
namespace {

// The texture has one texel per layout unit of the mask, within this bound.
constexpr int kMaxTextureSide = 2048;

const int kHoleRadius = Engine::Material::PropertyToID("_HoleRadius");
const int kHoleCenterX = Engine::Material::PropertyToID("_HoleCenterX");
const int kHoleCenterY = Engine::Material::PropertyToID("_HoleCenterY");
const int kLastHoleCenterX = Engine::Material::PropertyToID("_LastHoleCenterX");
const int kLastHoleCenterY = Engine::Material::PropertyToID("_LastHoleCenterY");
const int kAspect = Engine::Material::PropertyToID("_Aspect");
const int kCutTex = Engine::Material::PropertyToID("_CutTex");

// Rounds to whole texels and keeps at least one: 0.3 gives 1, 300.6 gives 301, 3000 gives 2048.
int TextureSide(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxTextureSide);
}

}  // namespace

void CardScratcher::Awake() {
    if (mat == nullptr) {
        Engine::Log::Error("CardScratcher " + sceneObject()->name() +
                           ": no brush material; the area cannot be scratched");
        return;
    }
    // Stroke positions are written into the material every frame, so painting with the shared
    // asset would mix up areas that use the same brush.
    _brush = std::make_shared<Engine::Material>(*mat);
}

void CardScratcher::Start() {
    EnsureTexture();
}

// Returns true when there is a texture matching the mask's present size. It is called again on
// every Update, so an area whose layout has no size yet at Start gets its texture later. A changed
// size means a new, empty texture, and the strokes made so far are gone.
bool CardScratcher::EnsureTexture() {
    const Engine::RectTransform* area = mask.Get();
    if (area == nullptr || _brush == nullptr) {
        return false;
    }
    const float width = area->rect().width;
    const float height = area->rect().height;
    // Written as a negation so that NaN is refused too; the sizes are divisors here and in
    // NormalisedPoint.
    if (!(width > 0 && height > 0)) {
        return false;
    }
    if (_texture != nullptr && width == _maskWidth && height == _maskHeight) {
        return true;
    }
    _maskWidth = width;
    _maskHeight = height;
    _aspect = width / height;
    _texture = std::make_shared<Engine::RenderTexture>(TextureSide(width), TextureSide(height));
    _texture->name = sceneObject()->name() + "-scratch";
    _texture->Clear({0, 0, 0, 0});
    // The covering layer lets through what the strokes painted.
    if (Engine::Graphic* cover = area->sceneObject()->GetComponent<Engine::Graphic>()) {
        // The cover gets a copy of its override material, since the cut-out texture belongs to
        // this area alone.
        const std::shared_ptr<Engine::Material>& current = cover->materialOverride();
        auto material = current != nullptr ? std::make_shared<Engine::Material>(*current)
                                           : std::make_shared<Engine::Material>(Engine::kScratchCover);
        material->SetShaderName(Engine::kScratchCover);
        material->SetTexture(kCutTex, _texture);
        cover->SetMaterial(std::move(material));
    } else {
        Engine::Log::Warning("CardScratcher " + sceneObject()->name() + ": the mask has no graphic to cut");
    }
    return true;
}

void CardScratcher::Update() {
    if (!EnsureTexture()) {
        return;
    }
    // The release is noticed one frame later through _isTouching, wherever the pointer is by then,
    // so a touch that ends outside the area is measured as well.
    if (!Engine::Input::GetMouseButton(0)) {
        if (_isTouching) {
            // The touch ended: measure once, at the end of this frame.
            MeasureAtEndOfFrame(Engine::Ref<CardScratcher>(this)).Forget();
            _isTouching = false;
        }
        return;
    }
    Engine::Vector2 point;
    if (!NormalisedPoint(point)) {
        return;
    }
    // A touch that begins outside and is dragged in counts from its first point inside.
    if (point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1 && _isFirstTouch) {
        _isFirstTouch = false;
        OnScratchStart.Emit();
    }
    // Starting the stroke at its own first point makes a dot; otherwise a line would run from
    // where the previous touch ended. The radius is read here, so a change to it takes effect with
    // the next touch.
    if (!_isTouching) {
        _isTouching = true;
        _lastTouchPos = point;
        _brush->SetFloat(kHoleRadius, scratchRadius);
    }
    Paint(point);
}

bool CardScratcher::NormalisedPoint(Engine::Vector2& point) const {
    const Engine::RectTransform* area = mask.Get();
    if (area == nullptr) {
        return false;
    }
    const Engine::Vector3 screen = Engine::Input::mousePosition();
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {screen.x, screen.y},
                                                                          Engine::Camera::main(), local)) {
        return false;
    }
    // From the lower-left corner, whatever the pivot.
    const Engine::Rect rect = area->rect();
    // With a centred pivot and a width of 200, rect.x is -100, so a local x of 50 becomes 0.75.
    point = {(local.x - rect.x) / _maskWidth, (local.y - rect.y) / _maskHeight};
    return true;
}

void CardScratcher::Paint(Engine::Vector2 point) {
    _brush->SetFloat(kHoleCenterX, point.x);
    _brush->SetFloat(kHoleCenterY, point.y);
    _brush->SetFloat(kLastHoleCenterX, _lastTouchPos.x);
    _brush->SetFloat(kLastHoleCenterY, _lastTouchPos.y);
    _brush->SetFloat(kAspect, _aspect);
    // Moved on only after the old position has gone to the brush, so that consecutive strokes join
    // up.
    _lastTouchPos = point;
    Engine::Graphics::Blit(nullptr, *_texture, _brush.get(), Engine::kScratchStrokePass,
                           Engine::ScratchStrokeBounds(*_texture, *_brush));
}

// Takes a Ref because the component may be destroyed before the frame ends.
Engine::Task<> CardScratcher::MeasureAtEndOfFrame(Engine::Ref<CardScratcher> self) {
    co_await Engine::WaitForEndOfFrame();
    if (CardScratcher* scratcher = self.Get()) {
        Engine::Log::Info(Engine::Format("ClearProgress:{0}", scratcher->_progress));
        scratcher->MeasureProgress();
    }
}

// Reads the texture back and lets the mip chain average it down to one texel, whose alpha is the
// share scratched away: an alpha of 153 gives 1 - 0.6 = 0.4 still covered. A chain that does not
// end in 1 x 1 counts as untouched.
void CardScratcher::MeasureProgress() {
    if (_texture == nullptr) {
        return;
    }
    const int w = _texture->width();
    const int h = _texture->height();
    Engine::Texture2D copy(w, h, true);
    copy.ReadPixels(*_texture, {0, 0, w, h}, 0, 0);
    copy.Apply(true);
    const int last = copy.mipmapCount() - 1;
    if (copy.MipWidth(last) == 1 && copy.MipHeight(last) == 1) {
        _progress = 1.0f - static_cast<float>(copy.GetPixel(0, 0, last).a) / 255.0f;
    } else {
        _progress = 1.0f;
    }
    OnProgressChange.Emit(_progress);
}

// Resets the touch state even when there is no texture to wipe. OnScratchStart can fire again
// afterwards; OnProgressChange is not emitted.
void CardScratcher::Clear() {
    Engine::Log::Info("=======Clear");
    if (EnsureTexture()) {
        Engine::Graphics::Blit(nullptr, *_texture, _brush.get(), Engine::kScratchClearPass);
    }
    _progress = 1.0f;
    _isTouching = false;
    _isFirstTouch = true;
}

void RegisterCardScratcher(Engine::ComponentRegistry& registry) {
    registry.Register<CardScratcher>("Movie.Draw.CardScratcher")
        .Field("mat", &CardScratcher::mat)
        .Field("mask", &CardScratcher::mask)
        .Field("scratchRadius", &CardScratcher::scratchRadius);
}

}  // namespace Movie::Draw
