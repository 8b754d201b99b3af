/*
 * Collects the layouts that need work and rebuilds them from their topmost group down.
 * MarkLayoutForRebuild climbs from a changed rect to the root of its chain of groups and queues
 * that root once. RebuildDirty first adds the groups whose children no longer match their stored
 * signature, then drains the queue. Each rebuild measures from the children up and sets rects from
 * the parents down, first for widths and then for heights.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine {

namespace {

// Holds Refs because an object may be gone by the time the queue is drained; RebuildDirty skips
// those that yield null.
std::vector<Ref<RectTransform>>& Dirty() {
    static std::vector<Ref<RectTransform>> dirty;
    return dirty;
}
// A count and not a flag, so a forced rebuild inside another one does not end the outer one's
// state early.
int g_rebuilding = 0;

template <class I>
bool HasEnabled(const SceneObject* o) {
    if (!o->HasComponentOfType<I>()) {
        return false;
    }
    // The check above does not look at whether the component is enabled, so a disabled one has to
    // be ruled out here.
    for (size_t i = 0; i < o->componentCount(); ++i) {
        const Component* c = o->GetComponentAt(i);
        if (dynamic_cast<const I*>(c) != nullptr && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

bool IsLayoutGroupAt(const SceneObject* o) {
    return o != nullptr && HasEnabled<ILayoutGroup>(o);
}

// Element sizes bottom-up: the children of a group first, then the elements here.
void Calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    SceneObject* o = rect->sceneObject();
    if (!o->activeInHierarchy()) {
        return;
    }
    // Without an enabled group here, the sizes of the children have no bearing on this rect, so
    // the descent stops.
    if (IsLayoutGroupAt(o)) {
        for (size_t i = 0; i < o->childCount(); ++i) {
            if (RectTransform* child = o->GetChild(i)->rectTransform()) {
                Calculate(child, action);
            }
        }
    }
    if (!o->HasComponentOfType<ILayoutElement>()) {
        return;
    }
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* element = dynamic_cast<ILayoutElement*>(c); element != nullptr && c->isActiveAndEnabled()) {
            action(*element);
        }
    }
}

// Rects top-down: self controllers here, then groups here, then the children.
void Control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    SceneObject* o = rect->sceneObject();
    if (!o->activeInHierarchy()) {
        return;
    }
    // The walk ends at an object without controllers; a group further below such a gap is a root
    // of its own and is queued separately.
    if (!o->HasComponentOfType<ILayoutController>()) {
        return;
    }
    std::vector<ILayoutController*> controllers;
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* controller = dynamic_cast<ILayoutController*>(c);
            controller != nullptr && c->isActiveAndEnabled()) {
            controllers.push_back(controller);
        }
    }
    if (controllers.empty()) {
        return;
    }
    // Self controllers go first, so that a group on the same object divides up the size that a
    // fitter has just set.
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr) {
            action(*c);
        }
    }
    for (ILayoutController* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c) == nullptr) {
            action(*c);
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i) {
        if (RectTransform* child = o->GetChild(i)->rectTransform()) {
            Control(child, action);
        }
    }
}

// Widths are settled before heights are measured, because a height can depend on the width, as
// with the rows of a flexible grid.
void Rebuild(RectTransform* root) {
    ++g_rebuilding;
    try {
        Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
        Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
        Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
        Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
    } catch (...) {
        // Without this, a throwing callback would leave IsRebuilding true for good, and later size
        // changes would be ignored.
        --g_rebuilding;
        throw;
    }
    --g_rebuilding;
}

}  // namespace

bool LayoutRebuilder::IsRebuilding() {
    return g_rebuilding > 0;
}

size_t LayoutRebuilder::PendingCount() {
    return Dirty().size();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // Inactive rects are not queued. A child that goes inactive still changes its group's
    // signature, which RebuildDirty picks up.
    if (rect == nullptr || rect->sceneObject() == nullptr || !rect->sceneObject()->activeInHierarchy()) {
        return;
    }
    RectTransform* root = rect;
    // Climbs while the direct parent has an enabled group. For a row inside a column, a change in
    // the row queues the column, since the row's new size can move its siblings.
    for (;;) {
        SceneObject* parent = root->sceneObject()->parent();
        if (parent == nullptr || parent->rectTransform() == nullptr || !IsLayoutGroupAt(parent)) {
            break;
        }
        root = parent->rectTransform();
    }
    // No group above and no controller here means that nothing would set a rect.
    if (root == rect && !HasEnabled<ILayoutController>(rect->sceneObject())) {
        return;
    }
    auto& dirty = Dirty();
    for (const auto& r : dirty) {
        if (r.Get() == root) {
            return;
        }
    }
    dirty.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot == nullptr) {
        return;
    }
    Rebuild(layoutRoot);
    // Stores the new signatures so that the next RebuildDirty does not take these results for
    // fresh changes.
    for (LayoutGroup* g : LayoutGroup::enabledGroups()) {
        if (g->sceneObject()->IsChildOf(layoutRoot->sceneObject())) {
            g->StoreChildSignature();
        }
    }
}

void LayoutRebuilder::RebuildDirty() {
    // Children that came, went, moved or changed size since the last rebuild.
    for (LayoutGroup* g : LayoutGroup::enabledGroups()) {
        if (g->ChildSignature() != g->storedSignature()) {
            g->SetDirty();
        }
    }
    // A rebuild may dirty further layouts (a fitter resizing a group's child); a few
    // rounds settle them, a layout that keeps changing itself is cut off.
    for (int round = 0; round < 4 && !Dirty().empty(); ++round) {
        std::vector<Ref<RectTransform>> roots;
        // Marks made during this round land in the emptied queue and wait for the next one, so the
        // list being walked stays unchanged.
        roots.swap(Dirty());
        // Parents first so that a child root rebuilt later sees its final parent size.
        std::vector<RectTransform*> live;
        for (auto& r : roots) {
            if (RectTransform* rt = r.Get(); rt != nullptr && rt->sceneObject()->activeInHierarchy()) {
                live.push_back(rt);
            }
        }
        auto depthOf = [](const RectTransform* rt) {
            int d = 0;
            for (const SceneObject* o = rt->sceneObject(); o != nullptr; o = o->parent()) {
                ++d;
            }
            return d;
        };
        // Fewer ancestors come first; the stable sort keeps roots of equal depth in the order they
        // were queued.
        std::stable_sort(live.begin(), live.end(), [&](const RectTransform* a, const RectTransform* b) {
            return depthOf(a) < depthOf(b);
        });
        for (RectTransform* rt : live) {
            Rebuild(rt);
        }
    }
    // Drops what is still queued after the last round, so an unsettled layout does not carry over
    // to the next call.
    Dirty().clear();
    // Taken after the last round, so that sizes set by the rebuild itself do not count as changes
    // next time.
    for (LayoutGroup* g : LayoutGroup::enabledGroups()) {
        g->StoreChildSignature();
    }
}

}  // namespace Engine
