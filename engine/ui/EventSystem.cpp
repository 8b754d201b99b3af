/*
 * Turns the state of mouse button 0 into pointer, click and drag calls. Process runs the cycle:
 * Press raycasts and records who took the press and who may be dragged, HeldMove starts and feeds
 * the drag, and Release sends up, click and end of drag in that order. These steps share
 * m_pointer, which is passed to the handlers by reference, so a handler's changes to it steer the
 * later steps.
 */
#include "engine/ui/EventSystem.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventInterfaces.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UIRenderer.hpp"

namespace Engine {

namespace {

// A failing handler is logged; the other handlers and the frame go on.
template <class Fn>
void Safely(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("unknown error in a pointer handler");
    }
}

}  // namespace

GraphicRaycaster::GraphicRaycaster() {
    SetReceivesFrameCallbacks(false);
}

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    const int w = Camera::screenWidth();
    const int h = Camera::screenHeight();
    const auto roots = CollectUIDrawLists(w, h);
    const int fx = static_cast<int>(std::floor(screenPoint.x));
    // Clip rects count rows from the top while screen points count from the bottom: on a 1280 high
    // screen, y = 100.5 lands in row 1179.
    const int fy = static_cast<int>(std::floor(static_cast<float>(h) - screenPoint.y));
    // The lists are in draw order, so walking both levels backwards puts the topmost graphic
    // first, which Press and Release take as the hit.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        for (auto item = root->items.rbegin(); item != root->items.rend(); ++item) {
            Graphic* g = item->graphic.Get();
            if (g == nullptr || !item->raycastable || !g->raycastTarget()) {
                continue;
            }
            // Masks above clip touches as they clip pixels.
            if (!item->clip.Contains(fx, fy)) {
                continue;
            }
            if (!g->Raycast(screenPoint, root->camera)) {
                continue;
            }
            RaycastResult r;
            r.gameObject = g->sceneObject();
            r.graphic = g;
            r.camera = root->camera;
            r.depth = g->depth();
            r.sortingLayer = root->layer;
            r.sortingOrder = root->order;
            r.screenPosition = screenPoint;
            results.push_back(std::move(r));
        }
    }
    return results;
}

bool EventSystem::IsPointerOverGameObject() const {
    return m_overTarget;
}

void EventSystem::Reset() {
    m_pointer = PointerEventData{};
    m_pressed = false;
    m_overTarget = false;
}

void EventSystem::Process() {
    if (!enabled) {
        return;
    }
    const Vector3 p = Input::mousePosition();
    const Vector2 position{p.x, p.y};
    // Must come before the position is overwritten, since it is the movement since the last
    // Process.
    m_pointer.delta = position - m_pointer.position;
    m_pointer.position = position;
    if (Input::GetMouseButtonDown(0)) {
        Press();
    } else if (m_pressed && Input::GetMouseButton(0)) {
        HeldMove();
    }
    // Not an else branch: a press and release within one frame still yields both. The m_pressed
    // test drops a release whose press was never seen or was forgotten by Reset.
    if (Input::GetMouseButtonUp(0) && m_pressed) {
        Release();
    }
}

void EventSystem::Press() {
    const auto hits = RaycastAll(m_pointer.position);
    m_overTarget = !hits.empty();
    PointerEventData& d = m_pointer;
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressPosition = d.position;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    // Set before the handlers run, so OnInitializePotentialDrag can turn it off and let the drag
    // begin without a minimum distance.
    d.useDragThreshold = true;
    d.used = false;
    m_pressed = true;
    SceneObject* over = d.pointerCurrentRaycast.gameObject.Get();
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { Safely([&] { h.OnPointerDown(d); }); });
    // With no down handler, the nearest click handler takes the press, so an object that only
    // handles clicks can still match in Release.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = Time::unscaledTime();
    if (pressed != nullptr && pressed == d.pointerPress.Get() && now - d.clickTime < 0.3) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Searched separately from the press, so the drag may belong to an ancestor of the pressed
    // object.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (SceneObject* drag = d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag,
            [&](IInitializePotentialDragHandler& h) { Safely([&] { h.OnInitializePotentialDrag(d); }); });
    }
}

void EventSystem::HeldMove() {
    PointerEventData& d = m_pointer;
    SceneObject* drag = d.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!d.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root: with threshold 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins.
        if (d.useDragThreshold && (d.position - d.pressPosition).SqrMagnitude() < threshold * threshold) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { Safely([&] { h.OnBeginDrag(d); }); });
        // Set after OnBeginDrag, which therefore still sees dragging as false.
        d.dragging = true;
        // Dragging something else than what was pressed releases the press: no click.
        if (SceneObject* press = d.pointerPress.Get(); press != nullptr && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& h) { Safely([&] { h.OnPointerUp(d); }); });
            d.eligibleForClick = false;
            // Cleared so that Release does not send a second up to this object.
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    if (d.delta.SqrMagnitude() > 0 || d.dragging) {
        // Read again because the handlers above may have changed it through d.
        if (SceneObject* target = d.pointerDrag.Get()) {
            ExecuteEvents::Execute<IDragHandler>(target,
                                                 [&](IDragHandler& h) { Safely([&] { h.OnDrag(d); }); });
        }
    }
}

void EventSystem::Release() {
    PointerEventData& d = m_pointer;
    // The last movement before the release still drags.
    HeldMove();
    const auto hits = RaycastAll(d.position);
    m_overTarget = !hits.empty();
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* over = d.pointerCurrentRaycast.gameObject.Get();
    if (SceneObject* press = d.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { Safely([&] { h.OnPointerUp(d); }); });
    }
    SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the object that took the press to be the nearest click handler under the
    // pointer now. If a child took the press with only a down handler, neither it nor its parent
    // is clicked.
    if (SceneObject* press = d.pointerPress.Get();
        press != nullptr && press == clickTarget && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { Safely([&] { h.OnPointerClick(d); }); });
    }
    // The dragging test keeps begin and end paired: a press that stayed below the threshold gets
    // neither.
    if (SceneObject* drag = d.pointerDrag.Get(); drag != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                [&](IEndDragHandler& h) { Safely([&] { h.OnEndDrag(d); }); });
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    m_pressed = false;
}

}  // namespace Engine
