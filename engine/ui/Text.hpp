#pragma once

#include <memory>
#include <string>

#include "engine/render/TextLayout.hpp"
#include "engine/render/TextSettings.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutInterfaces.hpp"

namespace Engine {

struct TextImage;

// A text in the system's CJK font: plain or rich text (<color>, <size>, <b>, <i>),
// aligned in the rect, wrapping or overflowing, optionally shrunk to fit. The pixels
// come from the shared text cache: an unchanged text is never laid out or rasterised
// again, and a scale animation re-rasterises only a few times.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool rich);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool fit);
    void SetBestFitSizes(int minSize, int maxSize);

    // The layout settings at a raster scale (frame pixels per unit).
    TextSettings SettingsAt(float pixelsPerUnit) const;

    std::shared_ptr<Texture> DrawTexture(const DrawInfo& info) override;
    void BuildDrawMesh(const DrawInfo& info, Mesh& out) override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    // The last drawn image (layout details for tests and tools); nullptr before a draw.
    const std::shared_ptr<const TextImage>& lastImage() const { return m_image; }

    // Field storage (template names without the m_ prefix; "text" for m_text).
    std::string m_text;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;

protected:
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }

private:
    const TextImage& ImageFor(const DrawInfo& info, float& rasterScale, bool& exact);
    const TextExtent& Extent() const;

    std::shared_ptr<const TextImage> m_image;
    mutable TextSettings m_measuredSettings;
    mutable TextExtent m_measured;
    mutable bool m_hasMeasure = false;
};

}  // namespace Engine
