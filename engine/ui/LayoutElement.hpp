#pragma once

#include "engine/scene/Behaviour.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine {

// Overrides the sizes an object reports to its layout group (values < 0 are unset), or
// takes it out of the layout.
class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement();

    bool m_ignoreLayout = false;
    float m_minWidth = -1;
    float m_minHeight = -1;
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
    float m_flexibleWidth = -1;
    float m_flexibleHeight = -1;
    int m_layoutPriority = 1;

    bool ignoreLayout() const override { return m_ignoreLayout; }
    float minWidth() const override { return m_minWidth; }
    float preferredWidth() const override { return m_preferredWidth; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return m_layoutPriority; }

    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

// Sizes its own rect to what its content asks for (min or preferred), per axis.
class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter();

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;

private:
    void Fit(int axis);
};

}  // namespace Engine
