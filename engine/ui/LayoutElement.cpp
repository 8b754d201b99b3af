/*
 * Requests a rebuild when a size override or a self-fitting rect is enabled or disabled, and
 * resizes the fitter's rect when the rebuild calls it for each axis.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/LayoutUtility.hpp"

namespace Engine {

LayoutElement::LayoutElement() {
    SetReceivesFrameCallbacks(false);
}

void LayoutElement::SetDirty() {
    if (RectTransform* rt = sceneObject()->rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

ContentSizeFitter::ContentSizeFitter() {
    SetReceivesFrameCallbacks(false);
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = sceneObject()->rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(rt);
    }
}

// A resize made during a rebuild, such as the one in Fit, is ignored here; otherwise the fitter
// could keep queueing itself.
void ContentSizeFitter::OnRectTransformDimensionsChange() {
    if (!LayoutRebuilder::IsRebuilding()) {
        SetDirty();
    }
}

// An unconstrained axis keeps its size, so a fitter can leave the width alone and let just the
// height follow the content.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = sceneObject()->rectTransform();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rt == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace Engine
