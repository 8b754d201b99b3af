#pragma once

namespace Engine {

class ComponentRegistry;

// Registers every UI component with its file fields (Canvas, CanvasScaler,
// GraphicRaycaster, CanvasGroup, Graphic, Image, RawImage, Text, Selectable, Button,
// Toggle, ToggleGroup, the layout groups, LayoutElement, ContentSizeFitter, ScrollRect,
// RectMask2D, Mask, Shadow, Outline, Animation, ParticleEffect) and the enums they use.
// Safe to call more than once.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
