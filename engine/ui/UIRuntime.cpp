/*
 * Hooks the UI into four phases of the frame loop: window events go to Input and then the event
 * system, animations step, layouts are rebuilt, and the canvases are drawn. Ensure installs the
 * hooks, and from then on the loop drives the work. Render brings the layouts up to date once more
 * before it collects the draw lists, and it keeps the digest of the last drawn frame between calls
 * so that an unchanged frame can be skipped.
 */
#include "engine/ui/UIRuntime.hpp"

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shapes.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Animation.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "engine/ui/VertexHelper.hpp"

namespace Engine {

namespace {

// Logs an exception thrown by fn under the name `what` and swallows it, so that one failing phase
// does not unwind through the frame loop and take the rest of the frame with it.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown error");
    }
}

void InputPhase() {
    // Without a renderer no window events are fed, but Input still begins its frame and the event
    // system still runs.
    if (Renderer* r = Display::renderer()) {
        for (const WindowEvent& e : r->PollEvents()) {
            Input::Feed(e, r->height());
        }
    }
    Input::BeginFrame();
    Guarded("event system", [] { EventSystem::current().Process(); });
}

void TweenPhase() {
    Graphic::StepCrossFades(Time::deltaTime(), Time::unscaledDeltaTime());
    Animation::StepAll(Time::deltaTime(), Time::unscaledDeltaTime());
    ParticleEffect::StepAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace

void UIRuntime::Ensure() {
    // A function-local static is initialised once, even when first calls race, so repeated calls
    // to Ensure add no second set of hooks.
    static const bool installed = [] {
        FrameLoop& loop = FrameLoop::Instance();
        loop.AddHook(FramePhase::Input, 0, [] { InputPhase(); });
        loop.AddHook(FramePhase::Tweens, 100, [] { Guarded("UI animation", TweenPhase); });
        loop.AddHook(FramePhase::LateUpdate, 1000, [] { Guarded("UI layout", UpdateCanvases); });
        loop.AddHook(FramePhase::Render, 0, [] { Guarded("UI render", Render); });
        return true;
    }();
    (void)installed;
}

void UIRuntime::UpdateCanvases() {
    const int w = Camera::screenWidth();
    const int h = Camera::screenHeight();
    // Copy: a scaler or rect change could enable or disable canvases.
    const std::vector<Canvas*> canvases = Canvas::allCanvases();
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        // The scaler goes before UpdateRootRect, so the root rect is worked out with the scale
        // already set.
        if (auto* scaler = canvas->GetComponent<CanvasScaler>();
            scaler != nullptr && scaler->isActiveAndEnabled()) {
            scaler->Apply(w, h);
        }
        canvas->UpdateRootRect();
    }
    // Waits until the loop is done, so that layouts are rebuilt against the final scales and root
    // rects.
    LayoutRebuilder::RebuildDirty();
}

void UIRuntime::Render() {
    Renderer* renderer = Display::renderer();
    if (renderer == nullptr) {
        return;
    }
    RenderTarget* target = renderer->BeginFrame();
    // Stays true when there is no target, so a frame that was begun is still closed, by EndFrame.
    bool drawn = true;
    if (target != nullptr) {
        UpdateCanvases();
        const Camera* main = Camera::main();
        const Pixel clear = ToPixel(main != nullptr ? main->backgroundColor().WithAlpha(1.0f)
                                                    : Display::clearColor().WithAlpha(1.0f));
        // The digest of the last frame drawn: a window whose screen did not change is
        // neither drawn nor presented again.
        static uint64_t lastDrawn = 0;
        drawn = DrawUI(CollectUIDrawLists(target->width, target->height), *target, &clear, &lastDrawn,
                       renderer->KeepsLastFrame());
    }
    if (drawn) {
        renderer->EndFrame();  // may draw more text (the window's ad overlay)
    } else {
        renderer->EndUnchangedFrame();
    }
    if (target != nullptr) {  // the undrawn frame used its shapes and texts too
        EndShapeCacheFrame();
        TextRasterizer::Instance().EndFrame();
    }
}

}  // namespace Engine
