#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Ref.hpp"

namespace Engine {

enum class RenderMode : uint8_t {
    ScreenSpaceOverlay,  // canvas units map to screen pixels (times the scale factor)
    ScreenSpaceCamera,   // the canvas fills the view of its camera
};

// The root of a tree of UI graphics. A root canvas sizes its rect to the screen (divided
// by the scale factor its CanvasScaler sets) and places it in front of its camera.
// Canvases draw in the order of their sorting layer (SortingLayers), then their sorting
// order, then the order they were enabled in; inside a canvas, graphics draw in
// hierarchy order (later siblings on top). A nested canvas draws as part of its
// parent unless it sets overrideSorting, which makes it sort on its own.
class Canvas final : public Behaviour {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    float scaleFactor() const { return m_scaleFactor; }
    // Ignored (with a warning) for values <= 0.
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas whose layer and order this one draws with: itself when root or
    // overriding, else its parent canvas's.
    const Canvas* sortingCanvas() const;
    int sortingLayerValue() const;
    int effectiveSortingOrder() const;
    // The camera that maps the canvas to the screen: the root's camera in screen-space-
    // camera mode, nullptr for overlay (or when no camera is set: then it draws as an
    // overlay).
    Camera* eventCamera() const;
    // Enabled in this order (ties in sorting).
    uint64_t enableSerial() const { return m_enableSerial; }

    // Every enabled canvas on an active object.
    static const std::vector<Canvas*>& allCanvases();
    // Brings root canvas rects up to date and rebuilds dirty layouts now.
    static void ForceUpdateCanvases();

    // Sizes and places a root canvas's rect for the current screen (called by the UI
    // update; exposed for tools).
    void UpdateRootRect();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_scaleFactor = 1.0f;
    uint64_t m_enableSerial = 0;
};

}  // namespace Engine
