#pragma once

namespace Engine {

// What a layout asks of an element: sizes along each axis. Values below zero mean
// "no opinion" (another element on the object, or the default, decides).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // Among elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// Something that sets rects: called parents first, horizontal before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets the rects of its children.
class ILayoutGroup : public ILayoutController {};
// Sets its own rect (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

// An element that asks its layout group to leave it alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine
