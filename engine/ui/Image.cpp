/*
 * Builds the meshes and picks the textures for sprites, procedural shapes and raw textures in the
 * UI. Setters store a value and mark the graphic dirty; the next rebuild runs OnPopulateMesh,
 * which chooses the simple, sliced or filled builder and then lays the gradient over the vertices
 * it produced. Drawing is a separate step: DrawTexture picks the sprite's texture or a shape mask
 * sized for the screen, and BuildDrawMesh may snap the quad to that mask. Both take the size from
 * ShapeSize, so mask and quad agree.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIScale.hpp"

namespace Engine {

namespace {

UIVertex Vert(float x, float y, Pixel c, float u, float v) {
    return {{x, y, 0}, c, {u, v}};
}

// Where the ray from `c` at angle `a` (radians) leaves the rect.
Vector2 RayToRectEdge(const Rect& r, Vector2 c, float a) {
    const float dx = std::cos(a);
    const float dy = std::sin(a);
    // Starts as a huge distance and shrinks to the nearest edge ahead; a direction has at least
    // one component well above the threshold, so one of the tests below replaces it.
    float t = 1e30f;
    // The threshold treats a nearly vertical ray as exactly vertical. In float, cos(pi/2) is about
    // -4e-8, and for a centre lying on the left edge that would give t = 0 and collapse the point
    // onto the centre.
    if (dx > 1e-6f) {
        t = std::min(t, (r.xMax() - c.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, (r.xMin() - c.x) / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (r.yMax() - c.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, (r.yMin() - c.y) / dy);
    }
    t = std::max(t, 0.0f);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

Image::Image() {
    SetReceivesFrameCallbacks(false);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_sprite) {
        return;
    }
    m_sprite = std::move(sprite);
    // A sprite change alters the preferred size as well as the mesh, so the layout is marked along
    // with the vertices.
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_overrideSprite) {
        return;
    }
    m_overrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type t) {
    m_type = t;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that setting 1.2 on a full image changes nothing and
    // causes no rebuild.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped != m_fillAmount) {
        m_fillAmount = clamped;
        SetVerticesDirty();
    }
}
void Image::SetFillMethod(FillMethod m) {
    m_fillMethod = m;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool value) {
    m_preserveAspect = value;
    SetVerticesDirty();
}
void Image::SetShape(ShapeKind shape) {
    m_shape = shape;
    SetVerticesDirty();
}
void Image::SetCornerRadius(float radius) {
    m_cornerRadius = std::max(0.0f, radius);
    SetVerticesDirty();
}
void Image::SetOutlineWidth(float width) {
    m_outlineWidth = std::max(0.0f, width);
    SetVerticesDirty();
}
void Image::SetGradient(Color top, Color bottom) {
    m_useGradient = true;
    m_gradientTop = top;
    m_gradientBottom = bottom;
    SetVerticesDirty();
}
void Image::ClearGradient() {
    m_useGradient = false;
    SetVerticesDirty();
}

// Converts sprite pixels to layout units by division. A sprite at 200 pixels per unit under a
// canvas reference of 100 gives 2, so 64 sprite pixels become 32 units. Without a sprite or
// canvas, 100 stands in for that side, and a reference of zero or less gives 1 instead of a
// division by zero.
float Image::pixelsPerUnit() const {
    float spritePpu = 100.0f;
    if (activeSprite()) {
        spritePpu = activeSprite()->pixelsPerUnit();
    }
    float reference = 100.0f;
    if (const Canvas* c = canvas()) {
        reference = c->referencePixelsPerUnit;
    }
    return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!activeSprite() || rt == nullptr) {
        return;
    }
    const float ppu = pixelsPerUnit();
    // With both anchors at one point the rect no longer stretches with its parent, so the size
    // delta is the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(activeSprite()->size() / ppu);
    SetAllDirty();
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return activeSprite() ? activeSprite()->texture() : nullptr;
}

// A sprite takes precedence over any shape. A rectangle without an outline needs no mask either,
// as the plain quad already draws it.
bool Image::UsesShape() const {
    return !activeSprite() && (m_shape == ShapeKind::RoundedRectangle || m_shape == ShapeKind::Circle ||
                               (m_shape == ShapeKind::Rectangle && m_outlineWidth > 0));
}

Image::ShapePixels Image::ShapeSize(const DrawInfo& info) const {
    ShapePixels s;
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        // The defaults, one texel and not exact, keep BuildDrawMesh from snapping anything.
        return s;
    }
    const UIScale scale = MeasureUIScale(info);
    s.scale = scale.rasterScale;
    s.exact = scale.exact;
    // Rounds to whole texels and keeps at least one, so a rect 50.3 units wide at scale 1 gets a
    // 50 texel mask, and a collapsed rect still asks for a valid size.
    s.width = std::max(1, static_cast<int>(std::lround(rt->rect().width * s.scale)));
    s.height = std::max(1, static_cast<int>(std::lround(rt->rect().height * s.scale)));
    return s;
}

std::shared_ptr<Texture> Image::DrawTexture(const DrawInfo& info) {
    if (!UsesShape()) {
        return mainTexture();
    }
    const ShapePixels s = ShapeSize(info);
    // The radius and outline are in local units, so they take the same scale as the size to keep
    // their proportions in the mask.
    return ShapeTexture(m_shape, s.width, s.height, m_cornerRadius * s.scale, m_outlineWidth * s.scale);
}

void Image::BuildDrawMesh(const DrawInfo& info, Mesh& out) {
    Graphic::BuildDrawMesh(info, out);
    // A shape mask made for the exact on-screen size lands on whole pixels, so it is
    // copied texel for texel (crisp and fast) instead of resampled.
    if (!UsesShape() || m_type == Type::Filled || out.vertices.size() != 4 || m_preserveAspect) {
        // Leaves the base mesh as it is. Snapping below assumes a single quad over the whole rect,
        // which a partial fill or extra vertices from mesh modifiers would break.
        return;
    }
    const Affine2D& m = info.localToFrame;
    // Accepts only an upright, unmirrored rect: no rotation or skew, x growing to the right, and y
    // flipped, because local y points up while frame y points down.
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d >= 0) {
        return;
    }
    const ShapePixels s = ShapeSize(info);
    if (!s.exact) {
        return;
    }
    float minX = out.vertices[0].x;
    float minY = out.vertices[0].y;
    for (const Vertex& v : out.vertices) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
    }
    // Only the top-left corner is rounded; the far edges are placed by adding the mask size.
    // Rounding each edge separately could stretch the quad: edges at 10.4 and 60.7 would become 10
    // and 61, 51 pixels for a 50 texel mask.
    const float x0 = std::round(minX);
    const float y0 = std::round(minY);
    for (Vertex& v : out.vertices) {
        // The texture coordinates tell which corner a vertex is, whatever its index. High v is the
        // top of the picture and so gets y0, the smaller frame y.
        v.x = v.u < 0.5f ? x0 : x0 + static_cast<float>(s.width);
        v.y = v.v > 0.5f ? y0 : y0 + static_cast<float>(s.height);
    }
}

// Sliced without a sprite or without a border falls back to the simple quad. The gradient must
// come last, since it recolours vertices that already exist.
void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->rect();
    const Pixel color = VertexColor();
    if (m_type == Type::Filled) {
        PopulateFilled(vh, r, color);
    } else if (m_type == Type::Sliced && activeSprite() && !activeSprite()->border().IsZero()) {
        PopulateSliced(vh, r, color);
    } else {
        PopulateSimple(vh, r, color);
    }
    if (m_useGradient) {
        ApplyGradient(vh, r);
    }
}

// With preserveAspect the quad shrinks along one axis until it has the sprite's ratio, and the
// pivot decides how the freed space is split. A 200x100 sprite in a 100x100 rect has ratio 2
// against 1, so the height becomes 50 and a pivot y of 0.5 moves the quad up by 25.
void Image::PopulateSimple(VertexHelper& vh, const Rect& rect, Pixel color) const {
    Rect r = rect;
    UvRect uv;
    if (activeSprite()) {
        uv = activeSprite()->outerUv();
        if (m_preserveAspect && activeSprite()->size().y > 0 && r.height > 0) {
            const Vector2 pivot = rectTransform()->pivot();
            const float spriteRatio = activeSprite()->size().x / activeSprite()->size().y;
            const float rectRatio = r.width / r.height;
            if (spriteRatio > rectRatio) {
                const float old = r.height;
                r.height = r.width / spriteRatio;
                r.y += (old - r.height) * pivot.y;
            } else {
                const float old = r.width;
                r.width = r.height * spriteRatio;
                r.x += (old - r.width) * pivot.x;
            }
        }
    }
    AddRectQuad(vh, r, color, {uv.uMin, uv.vMin}, {uv.uMax, uv.vMax});
}

// Cuts the rect and the sprite along four lines per axis and pairs the cells of the resulting 3x3
// grid. It dereferences the active sprite, so the caller must have checked that there is one.
void Image::PopulateSliced(VertexHelper& vh, const Rect& r, Pixel color) const {
    const Sprite& sprite = *activeSprite();
    const UvRect outer = sprite.outerUv();
    const float tw = static_cast<float>(sprite.texture()->width());
    const float th = static_cast<float>(sprite.texture()->height());
    const SpriteBorder& b = sprite.border();
    const float ppu = pixelsPerUnit();
    // Borders in units, shrunk evenly when the rect is smaller than both together.
    float left = b.left / ppu;
    float right = b.right / ppu;
    float bottom = b.bottom / ppu;
    float top = b.top / ppu;
    // With borders of 30 and 30 in a rect 40 wide, k is 2/3 and each border becomes 20, so the
    // inner lines meet instead of crossing.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // These use the full pixel borders, not the shrunk ones: a narrowed corner shows its whole
    // picture squeezed, not cropped.
    const float us[4] = {outer.uMin, outer.uMin + b.left / tw, outer.uMax - b.right / tw, outer.uMax};
    const float vs[4] = {outer.vMin, outer.vMin + b.bottom / th, outer.vMax - b.top / th, outer.vMax};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (!m_fillCenter && xi == 1 && yi == 1) {
                continue;
            }
            // Drops cells without area, such as the middle column when the borders take up the
            // full width.
            if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0) {
                continue;
            }
            const UIVertex quad[4] = {
                Vert(xs[xi], ys[yi], color, us[xi], vs[yi]),
                Vert(xs[xi], ys[yi + 1], color, us[xi], vs[yi + 1]),
                Vert(xs[xi + 1], ys[yi + 1], color, us[xi + 1], vs[yi + 1]),
                Vert(xs[xi + 1], ys[yi], color, us[xi + 1], vs[yi]),
            };
            vh.AddUIVertexQuad(quad);
        }
    }
}

void Image::PopulateFilled(VertexHelper& vh, const Rect& r, Pixel color) const {
    // An almost empty fill produces no vertices at all, and the size checks protect the divisions
    // in uvAt.
    if (m_fillAmount <= 0.001f || r.width <= 0 || r.height <= 0) {
        return;
    }
    UvRect uv;
    if (activeSprite()) {
        uv = activeSprite()->outerUv();
    }
    // Maps a position in the full rect to its place in the sprite, so a partial fill reveals part
    // of the picture instead of squeezing all of it in.
    auto uvAt = [&](float x, float y) {
        return Vector2{uv.uMin + (x - r.xMin()) / r.width * (uv.uMax - uv.uMin),
                       uv.vMin + (y - r.yMin()) / r.height * (uv.vMax - uv.vMin)};
    };
    auto addRect = [&](const Rect& q) {
        const Vector2 a = uvAt(q.xMin(), q.yMin());
        const Vector2 b = uvAt(q.xMax(), q.yMax());
        AddRectQuad(vh, q, color, a, b);
    };
    if (m_fillMethod == FillMethod::Horizontal) {
        Rect q = r;
        q.width = r.width * m_fillAmount;
        // At 0.25 of a 200 unit rect the strip is 50 wide and starts at 0, or at 150 when filling
        // from the right. Any origin other than 1 counts as 0 here.
        if (m_fillOrigin == 1) {
            q.x = r.xMax() - q.width;
        }
        addRect(q);
        return;
    }
    if (m_fillMethod == FillMethod::Vertical) {
        Rect q = r;
        q.height = r.height * m_fillAmount;
        if (m_fillOrigin == 1) {
            q.y = r.yMax() - q.height;
        }
        addRect(q);
        return;
    }
    // Radial: a fan from a centre point sweeping part of the full range, clockwise
    // (decreasing angle, y up) or counter-clockwise.
    constexpr float kPi = std::numbers::pi_v<float>;
    Vector2 centre = r.center();
    float start = 0;
    float range = 2 * kPi;
    // Wraps any origin into 0..3 so it can index the tables; the extra +4 handles negatives,
    // turning -1 into 3.
    const int origin = ((m_fillOrigin % 4) + 4) % 4;
    if (m_fillMethod == FillMethod::Radial360) {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        start = starts[origin];
    } else if (m_fillMethod == FillMethod::Radial180) {
        range = kPi;
        // Centre on the named edge; the sweep covers the half facing into the rect.
        const Vector2 centres[4] = {{r.center().x, r.yMin()},
                                    {r.xMin(), r.center().y},
                                    {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
        centre = centres[origin];
        // Starts a quarter turn to one side of the inward direction so the half turn stays inside
        // the rect. From the bottom going clockwise that is pi/2 + pi/2 = pi: it starts at the
        // left, passes up and ends at the right.
        start = m_fillClockwise ? inward[origin] + kPi / 2 : inward[origin] - kPi / 2;
    } else {
        range = kPi / 2;
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
        centre = corners[origin];
        start = m_fillClockwise ? inward[origin] + kPi / 4 : inward[origin] - kPi / 4;
    }
    const float dir = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = range * m_fillAmount;
    // Boundary points: the start, every rect corner inside the sweep, the end.
    std::vector<float> angles{0.0f};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& c : corners) {
        const Vector2 d = c - centre;
        // For Radial90 the centre is itself a corner, which has no direction from the centre.
        if (d.SqrMagnitude() < 1e-8f) {
            continue;
        }
        // Turns the corner's angle into the distance swept from the start, wrapped to 0..2 pi. In
        // a square filled clockwise from the bottom, the bottom-left corner is at -3 pi/4 and the
        // start at -pi/2, giving pi/4. At half fill the sweep is pi, so this corner and the
        // top-left one at 3 pi/4 are kept, and three triangles cover the left half.
        float rel = (std::atan2(d.y, d.x) - start) * dir;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) {
            rel += 2 * kPi;
        }
        // The margins drop corners that coincide with the start or end, which would add triangles
        // without area.
        if (rel > 1e-5f && rel < sweep - 1e-5f) {
            angles.push_back(rel);
        }
    }
    angles.push_back(sweep);
    // Corners were added in a fixed order, but the fan joins neighbours, so the points must run in
    // sweep order.
    std::sort(angles.begin(), angles.end());
    const int centreIndex = vh.currentVertCount();
    const Vector2 cuv = uvAt(centre.x, centre.y);
    vh.AddVert({centre.x, centre.y, 0}, color, cuv);
    for (float rel : angles) {
        const Vector2 p = RayToRectEdge(r, centre, start + dir * rel);
        vh.AddVert({p.x, p.y, 0}, color, uvAt(p.x, p.y));
    }
    // Boundary point i sits at centreIndex + i, counting from 1, so n points make n - 1 triangles.
    for (int i = 1; i < static_cast<int>(angles.size()); ++i) {
        vh.AddTriangle(centreIndex, centreIndex + i, centreIndex + i + 1);
    }
}

void Image::ApplyGradient(VertexHelper& vh, const Rect& r) const {
    for (UIVertex& v : vh.mutableVertices()) {
        // The height is measured in the full rect, not in the drawn mesh, so a vertical fill of
        // 0.5 from the bottom ends in the halfway colour and not in the top one. A rect without
        // height takes the bottom colour.
        const float t = r.height > 0 ? std::clamp((v.position.y - r.yMin()) / r.height, 0.0f, 1.0f) : 0.0f;
        const Color g = Lerp(m_gradientBottom, m_gradientTop, t);
        v.color = ToPixel(ToColor(v.color) * g);
    }
}

// A sliced image asks for room for both side borders, below which PopulateSliced has to shrink
// them; other types may shrink to nothing.
float Image::minWidth() const {
    if (m_type == Type::Sliced && activeSprite()) {
        return (activeSprite()->border().left + activeSprite()->border().right) / pixelsPerUnit();
    }
    return 0;
}
float Image::minHeight() const {
    if (m_type == Type::Sliced && activeSprite()) {
        return (activeSprite()->border().bottom + activeSprite()->border().top) / pixelsPerUnit();
    }
    return 0;
}
float Image::preferredWidth() const {
    return activeSprite() ? activeSprite()->size().x / pixelsPerUnit() : 0;
}
float Image::preferredHeight() const {
    return activeSprite() ? activeSprite()->size().y / pixelsPerUnit() : 0;
}

// ---- RawImage ----

RawImage::RawImage() {
    SetReceivesFrameCallbacks(false);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == m_texture) {
        return;
    }
    m_texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    m_uvRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!m_texture || rt == nullptr) {
        return;
    }
    rt->SetAnchorMax(rt->anchorMin());
    // Sizes to the visible part at one unit per texel: a 256 wide texture with a uv width of 0.5
    // gives 128. Unlike Image, the canvas reference plays no part.
    rt->SetSizeDelta({static_cast<float>(m_texture->width()) * m_uvRect.width,
                      static_cast<float>(m_texture->height()) * m_uvRect.height});
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
    return m_texture;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (const RectTransform* rt = rectTransform()) {
        AddRectQuad(vh, rt->rect(), VertexColor(), {m_uvRect.xMin(), m_uvRect.yMin()},
                    {m_uvRect.xMax(), m_uvRect.yMax()});
    }
}

}  // namespace Engine
