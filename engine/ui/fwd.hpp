#pragma once

// Forward declarations of the UI module, for headers that only pass pointers around.
namespace Engine {

class Canvas;
class CanvasScaler;
class CanvasGroup;
class GraphicRaycaster;
class Graphic;
class MaskableGraphic;
class Image;
class RawImage;
class Text;
class Selectable;
class Button;
class Toggle;
class ToggleGroup;
class LayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class ScrollRect;
class Mask;
class RectMask2D;
class Shadow;
class Outline;
class Animation;
class AnimationClip;
class ParticleEffect;
class EventSystem;
class Input;
class Display;
class VertexHelper;
struct UIVertex;
struct PointerEventData;
struct RaycastResult;
struct RectOffset;

}  // namespace Engine
