/*
 * Draws small meshes into render textures and reads single pixels back to pin down the fill rules:
 * which pixels an edge includes, how partial coverage blends, and that triangles sharing an edge
 * leave no gap. Further tests cover clipping, colour interpolation, texture orientation and an
 * unregistered shader. The last ones go through Graphics::Blit, with and without a material, and
 * one registers its own two-pass shader for this and removes it again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};

Vertex V(float x, float y, Pixel c = kRed, float u = 0, float v = 0) {
    return {x, y, u, v, c};
}

Mesh Quad(float x0, float y0, float x1, float y1, Pixel c = kRed) {
    Mesh m;
    // The upper corners get v = 1 and the lower ones v = 0, since v points up while pixel rows
    // count down.
    m.AddQuad(V(x0, y0, c, 0, 1), V(x1, y0, c, 1, 1), V(x1, y1, c, 1, 0), V(x0, y1, c, 0, 0));
    return m;
}

TEST(Rasterizer, QuadOnPixelEdgesFillsExactlyItsPixels) {
    RenderTexture rt(8, 8);
    rt.Clear(kBlack);
    RenderTarget target = rt.Target();
    // Covers columns 2 to 5 and rows 2 to 4: the far edges at x = 6 and y = 5 are not part of the
    // fill, so adjoining quads don't overlap.
    Graphics::DrawMesh(target, Quad(2, 2, 6, 5), Material());
    EXPECT_EQ(rt.GetPixel(2, 2), kRed);
    EXPECT_EQ(rt.GetPixel(5, 4), kRed);
    EXPECT_EQ(rt.GetPixel(1, 2), kBlack);
    EXPECT_EQ(rt.GetPixel(6, 4), kBlack);
    EXPECT_EQ(rt.GetPixel(3, 5), kBlack);
}

TEST(Rasterizer, InnerDiagonalLeavesNoSeamAndOuterEdgesAreAntialiased) {
    RenderTexture rt(16, 16);
    rt.Clear(kBlack);
    RenderTarget target = rt.Target();
    Graphics::DrawMesh(target, Quad(2.5f, 2, 12.5f, 12), Material());
    // Pixels along the shared diagonal are fully covered.
    for (int i = 3; i < 12; ++i) {
        EXPECT_EQ(rt.GetPixel(i, i), kRed) << i;
    }
    // The left edge at x = 2.5 covers half of pixel column 2.
    const Pixel half = rt.GetPixel(2, 6);
    // Half of 255 red over black is about 128; the margin allows for coverage rounding.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
}

TEST(Rasterizer, FanTrianglesWithEdgesThroughPixelCentresLeaveNoGap) {
    // Diagonal inner edges from a centre on a pixel corner pass exactly through pixel
    // centres; each such pixel must go to one of the two triangles.
    RenderTexture rt(32, 32);
    rt.Clear(kBlack);
    Mesh fan;
    fan.vertices.push_back(V(16, 16));
    const float ring[8][2] = {{28, 16}, {28, 28}, {16, 28}, {4, 28}, {4, 16}, {4, 4}, {16, 4}, {28, 4}};
    for (const auto& p : ring) {
        fan.vertices.push_back(V(p[0], p[1]));
    }
    for (uint32_t i = 1; i <= 8; ++i) {
        // The modulo closes the ring: for i = 8 it gives 8 % 8 + 1 = 1, so the last triangle is
        // {0, 8, 1}.
        fan.indices.insert(fan.indices.end(), {0, i, i % 8 + 1});
    }
    RenderTarget target = rt.Target();
    Graphics::DrawMesh(target, fan, Material());
    // The ring spans 4 to 28; the loop stays one pixel inside it, so just the inner edges are
    // tested.
    for (int y = 5; y < 27; ++y) {
        for (int x = 5; x < 27; ++x) {
            ASSERT_EQ(rt.GetPixel(x, y), kRed) << x << "," << y;
        }
    }
}

TEST(Rasterizer, ClipRectangleBoundsTheDraw) {
    RenderTexture rt(8, 8);
    rt.Clear(kBlack);
    // The clip rectangle is 4 pixels wide, so column 3 is the last one drawn although the quad
    // covers all 8.
    RenderTarget clipped = rt.Target().Clipped({0, 0, 4, 8});
    Graphics::DrawMesh(clipped, Quad(0, 0, 8, 8), Material());
    EXPECT_EQ(rt.GetPixel(3, 3), kRed);
    EXPECT_EQ(rt.GetPixel(4, 3), kBlack);
}

TEST(Rasterizer, VertexColoursInterpolateAcrossTheMesh) {
    RenderTexture rt(4, 100);
    rt.Clear(kBlack);
    Mesh m;
    const Pixel top{255, 255, 255, 255};
    const Pixel bottom{0, 0, 255, 255};
    m.AddQuad(V(0, 0, top), V(4, 0, top), V(4, 100, bottom), V(0, 100, bottom));
    RenderTarget target = rt.Target();
    Graphics::DrawMesh(target, m, Material());
    // Colours are taken at pixel centres: row 0 lies at y = 0.5, giving 255 * 0.995, or about
    // 253.7. Row 50 gives about 126 and row 99 about 1.3.
    EXPECT_NEAR(rt.GetPixel(1, 0).r, 253, 2);
    EXPECT_NEAR(rt.GetPixel(1, 50).r, 126, 3);
    EXPECT_NEAR(rt.GetPixel(1, 99).r, 1, 2);
    // Blue is 255 at both ends, so interpolation must not disturb it.
    EXPECT_EQ(rt.GetPixel(1, 50).b, 255);
}

TEST(Rasterizer, TexturedQuadSamplesWithVUp) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    tex->SetPixel(0, 0, {10, 0, 0, 255});  // top-left
    tex->SetPixel(1, 1, {0, 20, 0, 255});  // bottom-right
    tex->filterMode = FilterMode::Point;
    RenderTexture rt(4, 4);
    Material mat;
    mat.SetMainTexture(tex);
    RenderTarget target = rt.Target();
    Graphics::DrawMesh(target, Quad(0, 0, 4, 4, Pixel{255, 255, 255, 255}), mat);
    // Each texel covers 2x2 pixels, so the corners of the target show the corner texels. A flipped
    // v would swap the rows and miss both set texels.
    EXPECT_EQ(rt.GetPixel(0, 0), (Pixel{10, 0, 0, 255}));
    EXPECT_EQ(rt.GetPixel(3, 3), (Pixel{0, 20, 0, 255}));
}

TEST(Rasterizer, UnknownShaderDrawsNothing) {
    RenderTexture rt(4, 4);
    rt.Clear(kBlack);
    RenderTarget target = rt.Target();
    // The name was never registered; the draw is skipped and the target keeps its black.
    Graphics::DrawMesh(target, Quad(0, 0, 4, 4), Material("Test/NotRegistered"));
    EXPECT_EQ(rt.GetPixel(1, 1), kBlack);
}

// A stroke shader like the game's scratch pass: adds to alpha inside a circle around
// "_Center" (normalised), radius "_Radius"; pass 1 clears.
void RegisterStrokeShader() {
    // The property ids are looked up once and captured by value, so the fragment doesn't search by
    // name for each span.
    const int center = Material::PropertyToID("_Center");
    const int radius = Material::PropertyToID("_Radius");
    Shader s;
    s.name = "Test/Stroke";
    s.passes.push_back({[center, radius](const FragmentSpan& span, Pixel* out) {
                            const ShaderVector c = span.material->GetVector(center);
                            const float r = span.material->GetFloat(radius);
                            for (int i = 0; i < span.count; ++i) {
                                // A span is a run of pixels along which u and v change by a fixed
                                // step, so each position follows from the start and the index.
                                const float u = span.u + span.du * static_cast<float>(i);
                                const float v = span.v + span.dv * static_cast<float>(i);
                                const float d = std::hypot(u - c.x, v - c.y);
                                out[i] = {0, 0, 0, static_cast<uint8_t>(d <= r ? 255 : 0)};
                            }
                        },
                        BlendMode::Additive});
    s.passes.push_back(
        {[](const FragmentSpan& span, Pixel* out) { std::fill(out, out + span.count, Pixel{}); },
         BlendMode::Replace});
    // Moves the shader into the registry, so s must be complete with both passes before this.
    ShaderRegistry::Register(std::move(s));
}

TEST(Rasterizer, MaterialPassRendersIntoARenderTextureAndReadsBackThroughMips) {
    RegisterStrokeShader();
    RenderTexture rt(64, 32);
    Material mat("Test/Stroke");
    mat.SetVector("_Center", {0.25f, 0.75f, 0, 0});  // left half, upper half (v up)
    mat.SetFloat("_Radius", 0.1f);
    // Without a source texture, the picture comes from pass 0 of the material alone.
    Graphics::Blit(nullptr, rt, &mat, 0);
    EXPECT_EQ(rt.GetPixel(16, 8).a, 255);  // u 0.25 -> x 16, v 0.75 -> row 8
    EXPECT_EQ(rt.GetPixel(48, 24).a, 0);

    // The last argument asks for a mip chain, which the averaging below depends on.
    Texture2D copy(rt.width(), rt.height(), true);
    copy.ReadPixels(rt, {0, 0, rt.width(), rt.height()}, 0, 0);
    // Rebuilds the smaller levels from the pixels just read; without it they would not reflect the
    // stroke.
    copy.Apply(true);
    // The last level is a single texel, in effect the average of the whole picture.
    const Pixel mean = copy.GetPixels32(copy.mipmapCount() - 1).at(0);
    int covered = 0;
    for (int y = 0; y < rt.height(); ++y) {
        for (int x = 0; x < rt.width(); ++x) {
            covered += rt.GetPixel(x, y).a == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 0);
    // Alpha is either 255 or 0, so the average should be 255 times the covered share of the 64 *
    // 32 = 2048 pixels. The margin of 2 absorbs rounding from level to level.
    EXPECT_NEAR(mean.a, 255.0 * covered / (64 * 32), 2.0);

    // Pass 1 writes empty pixels in Replace mode; an additive blend of zeros would leave the
    // stroke standing.
    Graphics::Blit(nullptr, rt, &mat, 1);
    EXPECT_EQ(rt.GetPixel(16, 8).a, 0);
    // The registry outlives this test, so the shader is taken out again.
    ShaderRegistry::Unregister("Test/Stroke");
}

TEST(Rasterizer, BlitWithoutMaterialCopiesAndSurvivesSourceEqualsDestination) {
    auto src = std::make_shared<Texture2D>(2, 2);
    src->SetPixel(0, 0, kRed);
    src->filterMode = FilterMode::Point;
    RenderTexture rt(4, 4);
    // The 2x2 source is stretched over 4x4, so its red texel fills pixels (0, 0) to (1, 1), and
    // the corner (3, 3) takes a texel that was not set.
    Graphics::Blit(src.get(), rt);
    EXPECT_EQ(rt.GetPixel(1, 1), kRed);
    EXPECT_EQ(rt.GetPixel(3, 3).a, 0);
    // Reading and writing the same texture must not let pixels already written feed into later
    // ones.
    Graphics::Blit(&rt, rt);
    EXPECT_EQ(rt.GetPixel(1, 1), kRed);
}

}  // namespace
}  // namespace Engine
