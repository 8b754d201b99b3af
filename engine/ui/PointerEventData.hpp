#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"

namespace Engine {

class Graphic;

// What a raycast hit: the graphic, its object, where and how deep in draw order.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Camera> camera;  // empty for an overlay canvas
    int depth = -1;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The pointer as handlers see it. Positions are screen pixels from the bottom-left.
struct PointerEventData {
    int button = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous frame
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<SceneObject> rawPointerPress;  // the object hit at the press
    Ref<SceneObject> pointerDrag;      // the drag handler, from the press on
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    void Use() { used = true; }
    // The camera of the canvas that was pressed (for converting positions).
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
};

}  // namespace Engine
