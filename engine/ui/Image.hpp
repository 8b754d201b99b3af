#pragma once

#include <memory>

#include "engine/render/Shapes.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine {

// Shows a sprite, or a procedural shape when there is no sprite (rounded rectangle,
// circle, outline; optionally a vertical gradient), or a plain colour. Simple draws the
// picture over the rect, Sliced keeps the sprite's border unscaled, Filled shows a part
// of it (fillAmount) cut horizontally, vertically or radially from fillOrigin.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 0
    // bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

    Image();

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return m_overrideSprite ? m_overrideSprite : m_sprite;
    }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // The sprite drawn: the override when set, else the sprite.
    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite(); }

    Type type() const { return m_type; }
    void SetType(Type t);
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value);

    ShapeKind shape() const { return m_shape; }
    void SetShape(ShapeKind shape);
    void SetCornerRadius(float radius);
    void SetOutlineWidth(float width);
    void SetGradient(Color top, Color bottom);
    void ClearGradient();

    // Sizes the rect to the active sprite's pixel size (at the canvas's pixels per unit).
    void SetNativeSize();
    // Sprite pixels per layout unit: sprite pixels per unit / canvas reference pixels per unit.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture> mainTexture() const override;
    std::shared_ptr<Texture> DrawTexture(const DrawInfo& info) override;
    void BuildDrawMesh(const DrawInfo& info, Mesh& out) override;

    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    // Field storage (template names without the m_ prefix).
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
    ShapeKind m_shape = ShapeKind::None;
    float m_cornerRadius = 0;
    float m_outlineWidth = 0;
    bool m_useGradient = false;
    Color m_gradientTop = Color::White();
    Color m_gradientBottom = Color::White();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    struct ShapePixels {
        int width = 1;
        int height = 1;
        float scale = 1;     // frame pixels per local unit the mask is made for
        bool exact = false;  // the mask matches the on-screen size one to one
    };
    ShapePixels ShapeSize(const DrawInfo& info) const;
    bool UsesShape() const;
    void PopulateSimple(VertexHelper& vh, const Rect& r, Pixel color) const;
    void PopulateSliced(VertexHelper& vh, const Rect& r, Pixel color) const;
    void PopulateFilled(VertexHelper& vh, const Rect& r, Pixel color) const;
    void ApplyGradient(VertexHelper& vh, const Rect& r) const;

    std::shared_ptr<Sprite> m_overrideSprite;
};

// Shows a texture (or part of it, uvRect) over the rect.
class RawImage : public Graphic {
public:
    RawImage();

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return m_uvRect; }
    void SetUvRect(Rect r);
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;

    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

}  // namespace Engine
