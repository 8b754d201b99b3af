/*
 * Tells the component registry how UI components appear in files: the name of each type, the key
 * of each field and the member behind it, and the spelling of each enum value.
 * RegisterUiComponents is the way in and runs one helper per family, enums first. Within a family
 * a base type is registered before the types that name it through Base, so derived entries list
 * only what they add. The strings are the file format, so renaming one cuts off files that use the
 * old spelling, while a C++ member can be renamed freely as long as its string stays.
 */
#include "engine/ui/UiComponents.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Animation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GraphicFields.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Shadow.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiFieldTraits.hpp"
#include "engine/ui/VideoDisplay.hpp"

namespace Engine {

namespace {

// Gives enum values their spelling in files. Each table is tied to its C++ type, so the same word
// can appear in several of them without a clash: "Horizontal" is both an Image::FillMethod and a
// GridLayoutGroup::Axis. A new enumerator needs a row here, or files have no word for it.
void RegisterEnums(ComponentRegistry& r) {
    r.RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    r.RegisterEnum<CanvasScaler::ScaleMode>(
        {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
         {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
    r.RegisterEnum<CanvasScaler::ScreenMatchMode>(
        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
    // The nine names pair a row (Upper, Middle, Lower) with a column (Left, Center, Right). Text
    // alignment and the childAlignment of layout groups are both fields about placement, so check
    // both before changing a spelling.
    r.RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
    r.RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal},
                               {"Bold", FontStyle::Bold},
                               {"Italic", FontStyle::Italic},
                               {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // The two wrap modes are separate types that share only the word "Overflow"; the other value
    // is "Wrap" across and "Truncate" down, and neither table accepts the other's word.
    r.RegisterEnum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    r.RegisterEnum<VerticalWrapMode>(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    r.RegisterEnum<Image::Type>(
        {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}});
    r.RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                       {"Vertical", Image::FillMethod::Vertical},
                                       {"Radial90", Image::FillMethod::Radial90},
                                       {"Radial180", Image::FillMethod::Radial180},
                                       {"Radial360", Image::FillMethod::Radial360}});
    // "None" is listed as a value of its own, so a file can ask for no shape explicitly instead of
    // leaving the key out.
    r.RegisterEnum<ShapeKind>({{"None", ShapeKind::None},
                               {"Rectangle", ShapeKind::Rectangle},
                               {"RoundedRectangle", ShapeKind::RoundedRectangle},
                               {"Circle", ShapeKind::Circle}});
    r.RegisterEnum<Selectable::Transition>(
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    // One table serves both axes of ContentSizeFitter, whose horizontalFit and verticalFit are set
    // independently.
    r.RegisterEnum<ContentSizeFitter::FitMode>(
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"MinSize", ContentSizeFitter::FitMode::MinSize},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
    r.RegisterEnum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                             {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                             {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                             {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    r.RegisterEnum<GridLayoutGroup::Axis>(
        {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
    // The two Fixed values go with the constraintCount field of GridLayoutGroup, which holds the
    // number of columns or rows.
    r.RegisterEnum<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    r.RegisterEnum<ScrollRect::MovementType>({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                              {"Elastic", ScrollRect::MovementType::Elastic},
                                              {"Clamped", ScrollRect::MovementType::Clamped}});
}

// Registers the canvas itself and the components that change how a whole subtree is scaled, faded,
// hit or masked.
void RegisterCanvas(ComponentRegistry& r) {
    // With overrideSorting a nested canvas becomes a sort root of its own in the draw lists; a
    // root canvas is one in any case.
    r.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
    // UIRuntime::UpdateCanvases applies a scaler only when it is enabled and sits on an active
    // root canvas, so through that path these values do nothing on a nested canvas. Its
    // referencePixelsPerUnit is a separate member from the one on Canvas, though the key is the
    // same.
    r.Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    // Has no fields: its presence on a canvas is the whole setting, and the registration is what
    // gives it a name in files.
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    // Group alphas multiply down the hierarchy in the draw lists, so a group at 0.5 inside another
    // at 0.5 leaves its graphics at 0.25.
    r.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
}

// Registers Graphic, the types built on it, and the Shadow effects. GraphicField is a free
// function that takes the registration as an argument, so it cannot be chained like Field; the
// registration is held in `t` instead, and the braces let each type reuse that name.
void RegisterGraphics(ComponentRegistry& r) {
    {
        auto t = r.Register<Graphic>("Graphic");
        GraphicField(t, "color", &Graphic::m_color);
        // Goes through plain Field, while its three neighbours go through GraphicField. Keep the
        // two apart when adding a field here, as they are different registration paths.
        t.Field("raycastTarget", &Graphic::m_raycastTarget);
        GraphicField(t, "maskable", &Graphic::m_maskable);
        GraphicField(t, "material", &Graphic::m_material);
    }
    {
        auto t = r.Register<Image>("Image");
        // Brings in color, raycastTarget, maskable and material from Graphic, so they are not
        // listed again for Image or the other derived graphics.
        t.Base<Graphic>();
        GraphicField(t, "sprite", &Image::m_sprite);
        GraphicField(t, "imageType", &Image::m_type);  // "type" names the component in files
        GraphicField(t, "preserveAspect", &Image::m_preserveAspect);
        GraphicField(t, "fillCenter", &Image::m_fillCenter);
        GraphicField(t, "fillMethod", &Image::m_fillMethod);
        // Uses a getter and a setter instead of a member pointer, so a value from a file takes the
        // same route through SetFillAmount as one set from code, with whatever that setter does to
        // it.
        t.Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, const float& v) { i.SetFillAmount(v); });
        GraphicField(t, "fillClockwise", &Image::m_fillClockwise);
        GraphicField(t, "fillOrigin", &Image::m_fillOrigin);
        // The shape's settings are independent keys, so a file may give a cornerRadius or
        // outlineWidth whatever the shape is; nothing at this level ties them together.
        GraphicField(t, "shape", &Image::m_shape);
        GraphicField(t, "cornerRadius", &Image::m_cornerRadius);
        GraphicField(t, "outlineWidth", &Image::m_outlineWidth);
        GraphicField(t, "useGradient", &Image::m_useGradient);
        GraphicField(t, "gradientTop", &Image::m_gradientTop);
        GraphicField(t, "gradientBottom", &Image::m_gradientBottom);
    }
    {
        // Registered with a texture and a uvRect where Image has a sprite. It derives straight
        // from Graphic, so none of the keys of Image apply to it.
        auto t = r.Register<RawImage>("RawImage");
        t.Base<Graphic>();
        GraphicField(t, "texture", &RawImage::m_texture);
        GraphicField(t, "uvRect", &RawImage::m_uvRect);
    }
    {
        // The size limits minSize and maxSize are stored next to fontSize as separate keys; their
        // order relative to each other is not checked by this registration.
        auto t = r.Register<Text>("Text");
        t.Base<Graphic>();
        GraphicField(t, "text", &Text::m_text);
        GraphicField(t, "fontSize", &Text::m_fontSize);
        GraphicField(t, "fontStyle", &Text::m_fontStyle);
        GraphicField(t, "alignment", &Text::m_alignment);
        GraphicField(t, "richText", &Text::m_richText);
        GraphicField(t, "horizontalOverflow", &Text::m_horizontalOverflow);
        GraphicField(t, "verticalOverflow", &Text::m_verticalOverflow);
        GraphicField(t, "lineSpacing", &Text::m_lineSpacing);
        GraphicField(t, "bestFit", &Text::m_bestFit);
        GraphicField(t, "minSize", &Text::m_minSize);
        GraphicField(t, "maxSize", &Text::m_maxSize);
    }
    {
        // Every field added here uses plain Field, so the calls can be chained from Base without a
        // variable. Scaled and unscaled time are both handed to StepAll each frame, and
        // useUnscaledTime is the per-effect choice between them.
        auto t = r.Register<ParticleEffect>("ParticleEffect");
        t.Base<Graphic>()
            .Field("sprite", &ParticleEffect::sprite)
            .Field("burstCount", &ParticleEffect::burstCount)
            .Field("lifetime", &ParticleEffect::lifetime)
            .Field("lifetimeVariation", &ParticleEffect::lifetimeVariation)
            .Field("speedMin", &ParticleEffect::speedMin)
            .Field("speedMax", &ParticleEffect::speedMax)
            .Field("direction", &ParticleEffect::direction)
            .Field("spread", &ParticleEffect::spread)
            .Field("gravity", &ParticleEffect::gravity)
            .Field("startSize", &ParticleEffect::startSize)
            .Field("endSize", &ParticleEffect::endSize)
            .Field("fadeOut", &ParticleEffect::fadeOut)
            .Field("loop", &ParticleEffect::loop)
            .Field("duration", &ParticleEffect::duration)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("useUnscaledTime", &ParticleEffect::useUnscaledTime)
            .Field("randomSeed", &ParticleEffect::randomSeed);
    }
    // The key "loop" also exists on ParticleEffect. Keys belong to the component they are
    // registered on, so the two never meet.
    r.Register<VideoDisplay>("VideoDisplay")
        .Base<Graphic>()
        .Field("url", &VideoDisplay::url)
        .Field("autoOpen", &VideoDisplay::autoOpen)
        .Field("autoPlay", &VideoDisplay::autoPlay)
        .Field("loop", &VideoDisplay::loop)
        .Field("audio", &VideoDisplay::audio)
        .Field("poster", &VideoDisplay::poster);
    r.Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // Adds no keys of its own: an outline is described in files by the three fields of Shadow,
    // under another component name.
    r.Register<Outline>("Outline").Base<Shadow>();
}

// Registers the interactive components. Selectable comes first because Button and Toggle build on
// it.
void RegisterControls(ComponentRegistry& r) {
    // The keys here are shared by every control derived from Selectable, so a change to one of
    // them reaches files that contain buttons and toggles as well.
    r.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::m_interactable)
        .Field("transition", &Selectable::m_transition)
        .Field("colors", &Selectable::m_colors)
        .Field("targetGraphic", &Selectable::m_targetGraphic);
    // Needs only the fields of Selectable; nothing else about a button is stored through this
    // registration.
    r.Register<Button>("Button").Base<Selectable>();
    // The key "graphic" is a different field from the inherited "targetGraphic", and a toggle can
    // carry both. The key "isOn" is bound to the member itself and not to a getter and setter,
    // unlike fillAmount on Image.
    r.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::m_isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::m_group);
    r.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // Stands apart from Selectable, so none of the control keys such as interactable or colors
    // apply to it. The elasticity and decelerationRate values can be given whatever movementType
    // and inertia say.
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

// Registers the layout groups from the general to the specific, then the per-element overrides and
// the fitter. A key belongs on the most general type whose children all have it, as padding does
// here.
void RegisterLayout(ComponentRegistry& r) {
    r.Register<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    // An intermediate type that holds the fields common to rows and columns, so that the two
    // concrete groups below need none of their own.
    r.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    // Derives from LayoutGroup directly, so its "spacing" is a separate member from the one of the
    // row and column groups and does not override it.
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // Every size here is bound to its member, so a key missing from a file leaves the decision to
    // the default the class gives that member.
    r.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minWidth", &LayoutElement::m_minWidth)
        .Field("minHeight", &LayoutElement::m_minHeight)
        .Field("preferredWidth", &LayoutElement::m_preferredWidth)
        .Field("preferredHeight", &LayoutElement::m_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::m_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::m_flexibleHeight)
        .Field("layoutPriority", &LayoutElement::m_layoutPriority);
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace

// Enums are registered before the components whose fields use them. A new family of components
// needs its helper called from here, or its types stay unknown to files.
void RegisterUiComponents(ComponentRegistry& registry) {
    RegisterEnums(registry);
    RegisterCanvas(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
    RegisterLayout(registry);
    // Belongs to none of the families above, so it is registered directly. It holds a list of
    // clips as well as a single clip, under the nearly equal keys "clips" and "clip".
    registry.Register<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("useUnscaledTime", &Animation::useUnscaledTime);
}

}  // namespace Engine
