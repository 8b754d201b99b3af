/*
 * Draws a string as one textured quad whose pixels come from TextRasterizer. The setters store a
 * field and mark the graphic dirty; SettingsAt gathers the fields into one settings value, used
 * both for rasterising and for measuring. In a draw, BuildDrawMesh has to run before DrawTexture,
 * because it picks the image that DrawTexture then hands out through m_image.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/UIScale.hpp"

namespace Engine {

Text::Text() {
    SetReceivesFrameCallbacks(false);
    m_color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}

void Text::SetText(std::string text) {
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    if (size != m_fontSize) {
        // Sizes below 1 are stored as 1, so SetFontSize(-3) leaves a font size of 1.
        m_fontSize = std::max(1, size);
        SetAllDirty();
    }
}
void Text::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    SetAllDirty();
}
void Text::SetAlignment(TextAnchor a) {
    m_alignment = a;
    // Marks just the vertices, where the other setters here mark everything.
    SetVerticesDirty();
}
void Text::SetSupportRichText(bool rich) {
    m_richText = rich;
    SetAllDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_horizontalOverflow = mode;
    SetAllDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_verticalOverflow = mode;
    SetAllDirty();
}
void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    SetAllDirty();
}
void Text::SetResizeTextForBestFit(bool fit) {
    m_bestFit = fit;
    SetAllDirty();
}
void Text::SetBestFitSizes(int minSize, int maxSize) {
    m_minSize = minSize;
    m_maxSize = maxSize;
    SetAllDirty();
}

TextSettings Text::SettingsAt(float pixelsPerUnit) const {
    TextSettings s;
    s.text = m_text;
    s.richText = m_richText;
    s.fontSize = m_fontSize;
    s.fontStyle = m_fontStyle;
    // Alpha is applied when drawing, so fades do not re-rasterise the text.
    const Pixel c = ToPixel(m_color);
    s.color = {c.r, c.g, c.b, 255};
    s.alignment = m_alignment;
    s.horizontalOverflow = m_horizontalOverflow;
    s.verticalOverflow = m_verticalOverflow;
    s.lineSpacing = m_lineSpacing;
    s.bestFit = m_bestFit;
    s.minSize = m_minSize;
    s.maxSize = m_maxSize;
    if (const RectTransform* rt = rectTransform()) {
        s.width = rt->rect().width;
        s.height = rt->rect().height;
    }
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

const TextImage& Text::ImageFor(const DrawInfo& info, float& rasterScale, bool& exact) {
    const UIScale scale = MeasureUIScale(info);
    rasterScale = scale.rasterScale;
    exact = scale.exact;
    // m_image shares ownership of the image, which keeps the returned reference valid until the
    // next draw replaces it or an empty text resets it.
    m_image = TextRasterizer::Instance().Render(SettingsAt(rasterScale));
    return *m_image;
}

std::shared_ptr<Texture> Text::DrawTexture(const DrawInfo&) {
    // BuildDrawMesh runs first for the same draw and picked the image.
    return m_image ? m_image->texture : nullptr;
}

void Text::BuildDrawMesh(const DrawInfo& info, Mesh& out) {
    out.Clear();
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || m_text.empty()) {
        // Dropping the image makes DrawTexture return nullptr, so an emptied text does not hold on
        // to its last picture.
        m_image.reset();
        return;
    }
    float scale = 1;
    bool exact = false;
    const TextImage& image = ImageFor(info, scale, exact);
    if (!image.texture) {
        return;
    }
    const Rect r = rt->rect();
    const float w = static_cast<float>(image.texture->width());
    const float h = static_cast<float>(image.texture->height());
    // Offsets and texture size are in raster pixels, the rect in units, hence the divisions. At
    // scale 2, an offsetX of 6 with xMin -50 puts the left edge at -47, and a texture 40 pixels
    // high spans 20 units.
    const float left = r.xMin() + static_cast<float>(image.offsetX) / scale;
    const float top = r.yMax() - static_cast<float>(image.offsetY) / scale;
    // The glyph colours are in the texture; the vertices carry the text's alpha.
    VertexHelper vh;
    AddRectQuad(vh, Rect{left, top - h / scale, w / scale, h / scale},
                Pixel{255, 255, 255, ToPixel(m_color).a}, {0, 0}, {1, 1});
    ApplyMeshModifiers(vh);
    TransformToFrame(vh, info, out);
    // Unrotated at its raster scale: move onto whole pixels for a texel-exact copy. The
    // text's own quad is the last one (modifiers put their copies first).
    const Affine2D& m = info.localToFrame;
    // a > 0 and d < 0 with no b or c means upright and unmirrored, since the frame's y runs down.
    // A corner at x 10.3 gives dx -0.3; every vertex moves by the same amount, so shadow copies
    // keep their distance from the text.
    if (exact && m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0 && out.vertices.size() >= 4) {
        const Vertex& topLeft = out.vertices[out.vertices.size() - 3];
        const float dx = std::round(topLeft.x) - topLeft.x;
        const float dy = std::round(topLeft.y) - topLeft.y;
        for (Vertex& v : out.vertices) {
            v.x += dx;
            v.y += dy;
        }
    }
}

const TextExtent& Text::Extent() const {
    // Measuring at one pixel per unit makes the preferred size independent of the canvas scale.
    // The result is reused until some setting differs, so asking for width and then height
    // measures once.
    TextSettings settings = SettingsAt(1.0f);
    if (!m_hasMeasure || !(settings == m_measuredSettings)) {
        m_measured = MeasureText(settings);
        m_measuredSettings = std::move(settings);
        m_hasMeasure = true;
    }
    return m_measured;
}

float Text::preferredWidth() const {
    return Extent().width;
}
float Text::preferredHeight() const {
    return Extent().height;
}

}  // namespace Engine
