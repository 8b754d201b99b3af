/*
 * Keeps the list of enabled canvases, finds which canvas decides sorting and camera for a nested
 * one, and fits root rects to the screen. OnEnable and OnDisable maintain the list that
 * allCanvases exposes. SetScaleFactor only stores the factor; the rect follows when UpdateRootRect
 * next runs. Sorting values come from sortingCanvas, while the camera is taken from rootCanvas.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/SortingLayers.hpp"
#include "engine/ui/UIRuntime.hpp"

namespace Engine {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t g_enableSerial = 0;

// The tolerance is relative to the first argument above magnitude 1 and 0.0001 below it: for a =
// 1000, a difference of up to about 0.1 counts as equal.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(a));
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
}  // namespace

Canvas::Canvas() {
    SetReceivesFrameCallbacks(false);
    UIRuntime::Ensure();
}

void Canvas::OnEnable() {
    // Serials start at 1 and grow with each enable, so disabling and enabling a canvas again moves
    // it later in ties.
    m_enableSerial = ++g_enableSerial;
    Enabled().push_back(this);
    if (sceneObject()->rectTransform() == nullptr) {
        Log::Error("canvas on '" + sceneObject()->name() +
                   "' needs a rect transform; nothing under it is drawn");
    }
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Enabled();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is refused as well; UpdateRootRect divides by the stored
    // factor.
    if (!(factor > 0)) {
        Log::Warning("canvas scale factor must be positive, got " + std::to_string(factor));
        return;
    }
    m_scaleFactor = factor;
}

bool Canvas::isRootCanvas() const {
    const SceneObject* p = sceneObject()->parent();
    return p == nullptr || p->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Runs to the top without stopping at the first match, so the last enabled canvas found wins.
    for (const SceneObject* p = sceneObject()->parent(); p != nullptr; p = p->parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) {
            root = c;
        }
    }
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // A nested canvas with order 9 and no override under a root with order 5 yields the root, so
    // it sorts with 5.
    while (!c->overrideSorting && !c->isRootCanvas()) {
        const SceneObject* p = c->sceneObject()->parent();
        const Canvas* above = p != nullptr ? p->GetComponentInParent<Canvas>() : nullptr;
        if (above == nullptr) {
            break;
        }
        c = above;
    }
    return c;
}

int Canvas::sortingLayerValue() const {
    return SortingLayers::ValueOf(sortingCanvas()->sortingLayerName);
}

int Canvas::effectiveSortingOrder() const {
    return sortingCanvas()->sortingOrder;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera) {
        return root->worldCamera.Get();
    }
    return nullptr;
}

void Canvas::UpdateRootRect() {
    RectTransform* rt = sceneObject()->rectTransform();
    if (rt == nullptr || !isRootCanvas()) {
        return;
    }
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    // A 1080 x 1920 screen with factor 1.5 gives a 720 x 1280 rect, which the scale below enlarges
    // back to the full screen.
    const Vector2 size{w / m_scaleFactor, h / m_scaleFactor};
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    float worldPerUnit = m_scaleFactor;
    // Without a camera one world unit is one pixel and the rect is centred on the screen; with one
    // it is centred on the eye, planeDistance lower in z, and scaled by the camera's units per
    // pixel.
    if (const Camera* cam = eventCamera()) {
        const Vector3 eye = cam->transform()->position();
        position = {eye.x, eye.y, eye.z - planeDistance};
        worldPerUnit = cam->unitsPerPixel() * m_scaleFactor;
    }
    // Only write what changed: writes push dimension changes down the whole tree.
    if (!Near(rt->anchorMin(), {0.5f, 0.5f}) || !Near(rt->anchorMax(), {0.5f, 0.5f})) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
    }
    if (!Near(rt->pivot(), {0.5f, 0.5f})) {
        rt->SetPivot({0.5f, 0.5f});
    }
    if (!Near(rt->sizeDelta(), size)) {
        rt->SetSizeDelta(size);
    }
    const Vector3 scale{worldPerUnit, worldPerUnit, 1.0f};
    if (!Near(rt->localScale(), scale)) {
        rt->SetLocalScale(scale);
    }
    if (rt->localEulerAngles().z != 0) {
        rt->SetLocalRotationZ(0);
    }
    if (!Near(rt->localPosition(), position)) {
        rt->SetLocalPosition(position);
    }
}

void Canvas::ForceUpdateCanvases() {
    UIRuntime::UpdateCanvases();
}

}  // namespace Engine
