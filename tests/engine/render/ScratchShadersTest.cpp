/*
 * Paints scratch strokes into a render texture and checks which pixels change, how large a share
 * is scratched and how a covering layer is cut open by the result. Brush packs a stroke into a
 * material, Stroke blits it within the bounds computed for it, and AverageAlpha reads the
 * scratched share back. Each area is cleared to transparent before painting, since strokes add to
 * the alpha already there. A last test decodes an SVG picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ScratchShaders.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

// A position as a fraction of the area, with v growing upwards. Values outside 0..1 are allowed
// and lie beyond the edges.
struct Point {
    float u, v;
};

// The stroke runs from one point to the other; equal points give a single dot. The radius is a
// fraction of the area's height and aspect is width divided by height, which keeps the brush
// round. On a 300 x 100 area with aspect 3, a radius of 0.2 is 20 pixels in both directions.
Material Brush(Point from, Point to, float radius, float aspect) {
    Material m(kScratchBrush);
    m.SetFloat("_HoleRadius", radius);
    m.SetFloat("_LastHoleCenterX", from.u);
    m.SetFloat("_LastHoleCenterY", from.v);
    m.SetFloat("_HoleCenterX", to.u);
    m.SetFloat("_HoleCenterY", to.v);
    m.SetFloat("_Aspect", aspect);
    return m;
}

void Stroke(RenderTexture& texture, const Material& brush) {
    Graphics::Blit(nullptr, texture, &brush, kScratchStrokePass, ScratchStrokeBounds(texture, brush));
}

// The scratched share as the scratch areas read it: the 1x1 mip level of a copy.
float AverageAlpha(const RenderTexture& texture) {
    // The copy needs a mip chain, and Apply has to follow ReadPixels because the smaller levels
    // are computed from the copied pixels. The last level is a single pixel holding the mean.
    Texture2D copy(texture.width(), texture.height(), true);
    copy.ReadPixels(texture, {0, 0, texture.width(), texture.height()}, 0, 0);
    copy.Apply(true);
    return copy.GetPixels32(copy.mipmapCount() - 1)[0].a / 255.0f;
}

TEST(ScratchBrush, AFullWidthStrokeOverHalfTheAreaReadsBackAsHalfScratched) {
    RenderTexture area(400, 200);
    area.Clear({0, 0, 0, 0});
    // Centred on the upper half's middle line, radius a quarter of the height: v 0.5..1.
    Stroke(area, Brush({0, 0.75f}, {1, 0.75f}, 0.25f, 2.0f));
    EXPECT_NEAR(AverageAlpha(area), 0.5f, 0.01f);
    // Pixel rows count from the top while v counts from the bottom: row 20 of 200 lies near v 0.9,
    // inside the stroke, and row 180 near v 0.1.
    EXPECT_EQ(area.GetPixel(200, 20).a, 255) << "inside the stroke";
    EXPECT_EQ(area.GetPixel(200, 180).a, 0) << "the lower half is untouched";
}

TEST(ScratchBrush, AStrokeShadesOnlyThePixelsUnderIt) {
    RenderTexture area(720, 1280);
    area.Clear({0, 0, 0, 0});
    const Material brush = Brush({0.4f, 0.5f}, {0.45f, 0.52f}, 0.02f, 720.0f / 1280.0f);
    // Reset after the setup so that the counter holds the stroke's work alone.
    Graphics::ResetCounters();
    Stroke(area, brush);
    const PixelRect bounds = ScratchStrokeBounds(area, brush);
    EXPECT_LE(Graphics::GetCounters().fragments,
              static_cast<unsigned long long>(bounds.width * bounds.height));
    // One percent of the area is 9216 pixels. The stroke spans about 36 x 26 pixels and its radius
    // adds about 26 on each side, so the box is roughly 87 x 77, or 6700.
    EXPECT_LT(bounds.width * bounds.height, 720 * 1280 / 100);
    // Nothing outside the bounds changed, and the stroke's own pixels did.
    int painted = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const bool changed = area.GetPixel(x, y).a != 0;
            painted += changed ? 1 : 0;
            if (changed) {
                ASSERT_TRUE(bounds.Contains(x, y)) << x << "," << y;
            }
        }
    }
    // Without this the loop above would also pass for a stroke that painted nothing.
    EXPECT_GT(painted, 0);
}

TEST(ScratchBrush, ADotIsRoundInPixelsOnAWideArea) {
    RenderTexture area(300, 100);
    area.Clear({0, 0, 0, 0});
    Stroke(area, Brush({0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f, 3.0f));
    auto run = [&](bool horizontal) {
        int n = 0;
        // Walks row 50 or column 150, both through the dot's centre, so the count is the dot's
        // width or height.
        for (int i = 0; i < (horizontal ? 300 : 100); ++i) {
            const Pixel p = horizontal ? area.GetPixel(i, 50) : area.GetPixel(150, i);
            n += p.a >= 128 ? 1 : 0;
        }
        return n;
    };
    EXPECT_NEAR(run(true), 40, 2) << "radius 0.2 heights = 20 pixels each way";
    EXPECT_NEAR(run(false), 40, 2);
}

TEST(ScratchBrush, StrokesAddUpAndTheClearPassErasesThemAll) {
    RenderTexture area(64, 64);
    area.Clear({0, 0, 0, 0});
    Material brush = Brush({0.2f, 0.2f}, {0.8f, 0.8f}, 0.1f, 1.0f);
    Stroke(area, brush);
    Stroke(area, Brush({0.8f, 0.2f}, {0.2f, 0.8f}, 0.1f, 1.0f));
    EXPECT_EQ(area.GetPixel(32, 32).a, 255) << "where the strokes cross, alpha saturates";
    const float both = AverageAlpha(area);
    EXPECT_GT(both, 0.2f);
    // No bounds are given here, so the pass reaches the whole area and not just the box of the
    // stroke this brush describes.
    Graphics::Blit(nullptr, area, &brush, kScratchClearPass);
    EXPECT_EQ(AverageAlpha(area), 0.0f);
    EXPECT_EQ(area.GetPixel(32, 32), (Pixel{0, 0, 0, 0}));
}

TEST(ScratchBrush, AStrokeOutsideTheAreaHasNoBounds) {
    RenderTexture area(100, 50);
    area.Clear({0, 0, 0, 0});
    // The radius is 0.1 * 50 = 5 pixels, or 0.05 of the width. The first stroke reaches left only
    // to u 1.45, past the right edge at 1; the second ends at 0.9 and so overlaps the area.
    EXPECT_TRUE(ScratchStrokeBounds(area, Brush({1.5f, 0.5f}, {2.0f, 0.5f}, 0.1f, 2.0f)).Empty());
    EXPECT_FALSE(ScratchStrokeBounds(area, Brush({1.5f, 0.5f}, {0.9f, 0.5f}, 0.1f, 2.0f)).Empty());
}

TEST(ScratchCover, TheCoveringLayerShowsThroughWhereTheBrushPainted) {
    auto cut = std::make_shared<RenderTexture>(10, 10);
    cut->Clear({0, 0, 0, 0});
    // The left half of the cut-out is scratched.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 5; ++x) {
            cut->MutableData()[y * 10 + x] = {255, 255, 255, 255};
        }
    }
    // The 10 pixel wide cut-out is stretched over 20 pixels. Point sampling keeps its border hard
    // instead of blending scratched and covered texels.
    cut->filterMode = FilterMode::Point;
    Material cover(kScratchCover);
    cover.SetTexture("_CutTex", cut);
    cover.SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});

    RenderTexture frame(20, 20);
    frame.Clear({0, 0, 255, 255});
    Mesh quad;
    const Pixel white{255, 255, 255, 255};
    // The corners at y 0 take v 1, because y runs down the frame and v runs up. White vertices
    // leave the tint to the material's colour, where 0.5 becomes 128.
    quad.AddQuad({0, 0, 0, 1, white}, {20, 0, 1, 1, white}, {20, 20, 1, 0, white}, {0, 20, 0, 0, white});
    RenderTarget target = frame.Target();
    Graphics::DrawMesh(target, quad, cover);
    EXPECT_EQ(frame.GetPixel(3, 10), (Pixel{0, 0, 255, 255})) << "scratched: what lies below shows";
    EXPECT_EQ(frame.GetPixel(16, 10), (Pixel{128, 128, 128, 255})) << "covered";
}

TEST(PictureFiles, AnSvgSourceDecodesAtItsDeclaredSize) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                            R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/></svg>)";
    const std::vector<uint8_t> bytes(svg.begin(), svg.end());
    const auto picture = DecodeImage(bytes, "two-halves.svg");
    ASSERT_EQ(picture->width(), 40);
    ASSERT_EQ(picture->height(), 20);
    EXPECT_EQ(picture->GetPixel(5, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture->GetPixel(35, 10).a, 0);
}

}  // namespace
}  // namespace Engine
