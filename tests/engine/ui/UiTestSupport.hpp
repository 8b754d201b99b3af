/*
 * Puts the engine's process-wide UI state into a known condition around a test, and supplies
 * builders for the scene and readers for the rendered frame. A test builds a canvas with
 * MakeCanvas, hangs rects or images under it, advances time with Step or Tap, and then reads
 * pixels from the renderer that Display holds. Positions are given in 720 x 1280 reference units
 * and halved to reach the 360 x 640 frame. A derived fixture calls this SetUp before its own work,
 * because the scene reset and the component registration happen here.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Display.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/SortingLayers.hpp"
#include "engine/ui/UiComponents.hpp"

namespace UiTests {

using namespace Engine;

// Each test: empty scenes, a manual clock, fresh input, a small software frame
// (360 x 640, half the reference size, so the scaler's factor is 0.5).
class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;

    void SetUp() override {
        FrameLoop::Instance().SetClock(std::make_shared<ManualClock>());
        SceneManager::ResetForTests();
        Input::Reset();
        EventSystem::current().Reset();
        SortingLayers::SetLayers({"Default", "Bottom", "Normal", "Popup", "Top"});
        RegisterUiComponents(ComponentRegistry::Instance());
        Display::SetRenderer(std::make_unique<SoftwareRenderer>(kWidth, kHeight));
        // The same opaque black is the camera's background in MakeCanvas, so a pixel that no
        // graphic covers reads the same whichever of the two cleared it.
        Display::SetClearColor({0, 0, 0, 1});
    }
    void TearDown() override {
        // Scenes go before the renderer, so no scene object is left holding on to a renderer that
        // has been released.
        SceneManager::ResetForTests();
        Display::ReleaseRenderer();
        // SetUp does not set the screen size, so a test that changes it, as the resize test does,
        // would pass its size on to the next one without this line.
        Camera::SetScreenSize(720, 1280);
        Input::Reset();
        EventSystem::current().Reset();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Instance().Step(1.0 / 60.0);
        }
    }

    // A main camera and a screen-space-camera canvas scaled from 720 x 1280.
    Canvas* MakeCanvas(const std::string& name = "Canvas", const std::string& layer = "Default",
                       int order = 0) {
        // A second canvas in the same test shares the first one's camera; canvases then differ by
        // layer and order, not by viewpoint.
        if (Camera::main() == nullptr) {
            SceneObject* cam = SceneObject::Create("Main Camera");
            cam->SetTag("MainCamera");
            auto* camera = cam->AddComponent<Camera>();
            // Half the frame height, 320, makes the view 640 units tall, so one world unit covers
            // one frame pixel.
            camera->SetOrthographicSize(static_cast<float>(kHeight) / 2);
            camera->SetBackgroundColor({0, 0, 0, 1});
        }
        SceneObject* o = SceneObject::Create(name, nullptr, TransformKind::Rect);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->worldCamera = Camera::main();
        canvas->sortingLayerName = layer;
        canvas->sortingOrder = order;
        o->AddComponent<CanvasScaler>();
        o->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // A rect of `size` centred at `position` (reference units from the parent's centre).
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 position,
                                   Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent, TransformKind::Rect);
        RectTransform* rt = o->rectTransform();
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                            Color c) {
        RectTransform* rt = MakeRect(name, parent, position, size);
        auto* image = rt->sceneObject()->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }

    static Pixel FramePixel(int x, int y) {
        const RenderTarget* f = Display::renderer()->Frame();
        return f->Row(y)[x];
    }
    // Frame pixel at a reference-resolution position (x right, y up from the centre).
    static Pixel PixelAtReference(float x, float y) {
        // Rows count down from the top, hence the minus: reference (0, 100) becomes column 180,
        // row 320 - 50 = 270. In ScreenAtReference the same position is (180, 370).
        return FramePixel(static_cast<int>(kWidth / 2 + x * 0.5f), static_cast<int>(kHeight / 2 - y * 0.5f));
    }
    // Screen point (bottom-left origin) of a reference-resolution position.
    static Vector2 ScreenAtReference(float x, float y) {
        return {kWidth / 2 + x * 0.5f, kHeight / 2 + y * 0.5f};
    }

    // Press and release at a screen point, one frame each.
    static void Tap(Vector2 screen) {
        // All three calls come before a frame runs; the two steps afterwards are what give the
        // press and the release a frame each.
        Input::SimulatePointerMove(screen);
        Input::SimulatePointerDown(screen);
        Input::SimulatePointerUp(screen);
        Step(2);
    }
};

}  // namespace UiTests
