#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Rect.hpp"
#include "engine/ui/DrawInfo.hpp"
#include "engine/ui/RaycastFilter.hpp"
#include "engine/ui/VertexHelper.hpp"

namespace Engine {

class Canvas;
class Material;
class Texture;

// Base of everything the UI draws: a colour, a material, a mesh in the rect's local
// space and a hit test. The mesh is rebuilt (OnPopulateMesh, then the mesh modifiers on
// the object) only when something marked it dirty. Graphics need a RectTransform and a
// Canvas above them to be drawn or hit.
class Graphic : public Behaviour, public ICanvasRaycastFilter {
public:
    Graphic();
    ~Graphic() override;

    Color color() const { return m_color; }
    virtual void SetColor(Color c);
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // Masks (RectMask2D, Mask) clip this graphic when true.
    bool maskable() const { return m_maskable; }
    void SetMaskable(bool value) { m_maskable = value; }

    // The material set on the graphic, or the shared default UI material.
    const std::shared_ptr<Material>& material() const;
    // The material as set (nullptr when the default is used).
    const std::shared_ptr<Material>& materialOverride() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material);
    static const std::shared_ptr<Material>& defaultMaterial();
    // The texture the mesh samples; nullptr draws white (vertex colour only).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the object, nullptr when none.
    Canvas* canvas() const;

    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty() { SetVerticesDirty(); }
    // Asks the layout above to rebuild (content size changed).
    void SetLayoutDirty();

    // Custom hit test for the graphic's own shape; the rect test has already passed.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    // The full hit test: the rect contains the point, and this graphic and every
    // filter above (canvas groups, masks) accept it.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Tint applied on top of the colour (selectable transitions), fading over time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tintColor() const { return m_tint; }
    // Steps running fades (the UI does this once per frame).
    static void StepCrossFades(float deltaTime, float unscaledDeltaTime);

    // Draw order among every drawn graphic of the last draw or raycast pass; -1 when
    // it was not drawn.
    int depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    // The mesh in local space, rebuilt when dirty.
    const VertexHelper& LocalMesh();
    // Fills the frame-space mesh for a draw; the default transforms LocalMesh().
    virtual void BuildDrawMesh(const DrawInfo& info, Mesh& out);
    // The texture for a draw (may depend on the on-screen size).
    virtual std::shared_ptr<Texture> DrawTexture(const DrawInfo& info);

    // Field storage, bound by name in templates: "color", "raycastTarget", "material".
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    bool m_maskable = true;
    std::shared_ptr<Material> m_material;

protected:
    // Builds the mesh; the default is the rect as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

    // The vertex colour of the graphic's own mesh (its colour; tint and group alpha are
    // applied when drawing).
    Pixel VertexColor() const;
    // Runs the mesh modifiers on the object (Shadow, Outline) over a mesh.
    void ApplyMeshModifiers(VertexHelper& vh);
    // Local mesh -> frame mesh, with tint and group alpha multiplied in.
    void TransformToFrame(const VertexHelper& vh, const DrawInfo& info, Mesh& out) const;

private:
    VertexHelper m_mesh;
    bool m_verticesDirty = true;
    int m_depth = -1;
    Color m_tint = Color::White();
    struct Fade {
        Color from;
        Color to;
        float duration = 0;
        float elapsed = 0;
        bool ignoreTimeScale = true;
        bool active = false;
    } m_fade;
};

// The quad of a rect (corners bottom-left, top-left, top-right, bottom-right) with
// texture coordinates of a uv rectangle.
void AddRectQuad(VertexHelper& vh, const Rect& r, Pixel color, Vector2 uvMin, Vector2 uvMax);

}  // namespace Engine
