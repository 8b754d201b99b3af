// The default UI shader draws common runs straight into the target; whatever it draws
// must be exactly what its fragment and the alpha blend draw.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/BuiltinShaders.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

// Name under which the same fragment is registered a second time, so that drawing with it gives
// the reference picture.
constexpr const char* kReference = "Test/DefaultUIFragmentOnly";

// Builds a white texture whose alpha alone varies, which is what the whiteMask flag set below
// declares about its contents.
std::shared_ptr<Texture2D> MaskTexture(int w, int h, std::mt19937& rng) {
    auto t = std::make_shared<Texture2D>(w, h);
    std::vector<Pixel> texels(static_cast<size_t>(w * h));
    for (Pixel& p : texels) {
        // One texel in four is clear, one in four is solid and the other half get a random alpha,
        // so neighbouring texels often switch between the three kinds.
        const int pick = static_cast<int>(rng() % 4);  // runs of clear and solid, some edges
        p = {255, 255, 255, static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256)};
    }
    t->SetPixels32(texels);
    t->Apply();
    t->whiteMask = true;
    return t;
}

// A background with opaque and translucent pixels, so both blends are exercised.
void Background(RenderTexture& rt, std::mt19937& rng, bool opaque) {
    RenderTarget target = rt.Target();
    for (int y = 0; y < rt.height(); ++y) {
        for (int x = 0; x < rt.width(); ++x) {
            // In a mixed background about two pixels in three are still opaque. The opaque flag
            // short-circuits the random draws for alpha, so the two kinds of background consume
            // different amounts of the generator.
            const auto a = static_cast<uint8_t>(opaque || rng() % 3 != 0 ? 255 : rng() % 256);
            // Values in a braced list are evaluated left to right, so the colour channels take
            // their random numbers in a fixed order.
            target.Row(y)[x] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                static_cast<uint8_t>(rng()), a};
        }
    }
}

Mesh QuadAt(float x0, float y0, float x1, float y1, Pixel colour, float u0 = 0, float u1 = 1) {
    Mesh m;
    // The y axis runs down the target while v runs up the texture, so the y0 corners get v = 1 and
    // the y1 corners v = 0.
    m.AddQuad({x0, y0, u0, 1, colour}, {x1, y0, u1, 1, colour}, {x1, y1, u1, 0, colour},
              {x0, y1, u0, 0, colour});
    return m;
}

TEST(DefaultShaderDirect, DrawsExactlyWhatTheFragmentAndTheBlendDraw) {
    // Must come before the draws, since Material finds this shader by name.
    ShaderRegistry::Register(kReference, DefaultUIFragment, BlendMode::Alpha);
    struct Case {
        const char* what;
        float x0, y0, x1, y1;  // quad in pixels
        float u0, u1;          // texture range across it
        Pixel colour;
        bool texture;
        // Used just when texture is true; the untextured cases leave both at 0.
        int textureWidth, textureHeight;
        FilterMode filter;
    };
    // The rectangles are chosen for how texels fall on pixels. A 32x16 mask drawn from (4, 4) to
    // (36, 20) puts one texel on each pixel; moving it by half a pixel or by 0.3 makes bilinear
    // filtering mix neighbours. Other cases scale the mask up or down, sample it by point, or let
    // u run from -0.2 to 1.3, beyond the texture. Opaque and translucent tints are both present.
    const Case cases[] = {
        {"solid, pixel edges", 3, 2, 40, 20, 0, 1, {200, 100, 50, 255}, false, 0, 0, FilterMode::Bilinear},
        {"solid translucent, fractional edges",
         3.3f,
         2.6f,
         40.7f,
         20.2f,
         0,
         1,
         {20, 200, 90, 140},
         false,
         0,
         0,
         FilterMode::Bilinear},
        {"solid opaque, fractional edges",
         0.5f,
         0.25f,
         47.5f,
         23.75f,
         0,
         1,
         {255, 255, 255, 255},
         false,
         0,
         0,
         FilterMode::Bilinear},
        {"mask one texel per pixel",
         4,
         4,
         36,
         20,
         0,
         1,
         {255, 200, 0, 255},
         true,
         32,
         16,
         FilterMode::Bilinear},
        {"mask one texel per pixel, tint alpha",
         4,
         4,
         36,
         20,
         0,
         1,
         {90, 30, 200, 120},
         true,
         32,
         16,
         FilterMode::Bilinear},
        {"mask moved half a pixel",
         4.5f,
         4,
         36.5f,
         20,
         0,
         1,
         {255, 255, 255, 255},
         true,
         32,
         16,
         FilterMode::Bilinear},
        {"mask moved a fraction, both ways",
         4.3f,
         3.7f,
         36.3f,
         19.7f,
         0,
         1,
         {10, 240, 130, 200},
         true,
         32,
         16,
         FilterMode::Bilinear},
        {"mask scaled up", 1, 1, 47, 23, 0, 1, {255, 80, 80, 255}, true, 13, 7, FilterMode::Bilinear},
        {"mask scaled down, fractional",
         0.2f,
         0.9f,
         30.6f,
         22.1f,
         0,
         1,
         {255, 255, 0, 77},
         true,
         61,
         40,
         FilterMode::Bilinear},
        {"mask point-sampled", 2, 2, 34, 18, 0, 1, {0, 0, 255, 255}, true, 32, 16, FilterMode::Point},
        {"mask partly outside its texture",
         2,
         2,
         34,
         18,
         -0.2f,
         1.3f,
         {255, 255, 255, 255},
         true,
         32,
         16,
         FilterMode::Bilinear},
    };
    // A fixed seed makes a failure repeatable. The generator is shared by the whole loop, so
    // adding or reordering cases changes the backgrounds and masks of those that follow.
    std::mt19937 rng(20261230);
    for (const Case& c : cases) {
        for (const bool opaqueBackground : {true, false}) {
            RenderTexture direct(48, 24);
            Background(direct, rng, opaqueBackground);
            RenderTexture reference(48, 24);
            RenderTarget from = direct.Target();
            RenderTarget to = reference.Target();
            for (int y = 0; y < 24; ++y) {
                // Both targets must start from the same pixels, because blending mixes the
                // background into the result. The background is therefore copied, as a second
                // Background call would draw new random numbers.
                std::copy(from.Row(y), from.Row(y) + 48, to.Row(y));
            }
            std::shared_ptr<Texture2D> texture;
            if (c.texture) {
                // Created once per run and used by both draws, so a difference can't come from the
                // mask.
                texture = MaskTexture(c.textureWidth, c.textureHeight, rng);
                texture->filterMode = c.filter;
            }
            const Mesh mesh = QuadAt(c.x0, c.y0, c.x1, c.y1, c.colour, c.u0, c.u1);
            // The two draws share mesh, texture and background and differ only in the shader name.
            Graphics::DrawMesh(direct.Target(), mesh, Material(ShaderRegistry::kDefaultUI), texture.get());
            Graphics::DrawMesh(reference.Target(), mesh, Material(kReference), texture.get());
            // Counting the differing pixels gives one message per case and background instead of
            // up to 48 * 24 = 1152. The comparison is exact, with no tolerance for rounding.
            int differing = 0;
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 48; ++x) {
                    differing += direct.GetPixel(x, y) == reference.GetPixel(x, y) ? 0 : 1;
                }
            }
            EXPECT_EQ(differing, 0) << c.what << (opaqueBackground ? ", opaque" : ", translucent")
                                    << " background";
        }
    }
}

}  // namespace
}  // namespace Engine
