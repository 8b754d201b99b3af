/*
 * Checks the spotlight shaders, which darken a page except for a hole set by material parameters.
 * BuildMask lays the mask over a white page and returns the material it uses, a test sets the
 * hole's centre and size on it, and Step draws the frame that Clear and Dark then sample. One test
 * skips the scene and compares a shader pass's two forms on a row of pixels, and the last compares
 * the software and window renderers.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Blend.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ShaderRegistry.hpp"
#include "engine/render/SpotlightShaders.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

// A white page under a half-dark full-screen mask with a hole, as a guide draws it.
class SpotlightMaskTest : public UiTest {
protected:
    // The page is created first so that the mask draws over it. The image and the test share the
    // material, so parameters set after this call still reach the next frame.
    std::shared_ptr<Material> BuildMask(const char* shader) {
        Canvas* canvas = MakeCanvas();
        MakeImage("Page", canvas->transform(), {0, 0}, {720, 1280}, Color::White());
        Image* mask = MakeImage("Mask", canvas->transform(), {0, 0}, {720, 1280}, {0, 0, 0, 0.5f});
        auto material = std::make_shared<Material>(shader);
        mask->SetMaterial(material);
        return material;
    }
    // Clear demands untouched white. Black at alpha 0.5 over white gives 127.5, so Dark accepts
    // 126 to 129. A half-blended edge pixel satisfies neither.
    static bool Clear(float x, float y) { return PixelAtReference(x, y).r == 255; }
    static bool Dark(float x, float y) {
        const Pixel p = PixelAtReference(x, y);
        return p.r >= 126 && p.r <= 129;
    }
};

TEST_F(SpotlightMaskTest, ARectangularHoleLeavesItsRectangleClearAndDarkensTheRest) {
    auto material = BuildMask(SpotlightShaders::kRect);
    material->SetVector("_Center", {100, 200, 0, 0});
    // The sliders are half sizes: 80 and 50 around (100, 200) open x 20 to 180 and y 150 to 250.
    // The near samples lie 10 units to either side of those edges.
    material->SetFloat("_SliderX", 80);
    material->SetFloat("_SliderY", 50);
    Step();
    struct Case {
        float x, y;
        bool clear;
    };
    const std::vector<Case> cases{
        {100, 200, true},    {30, 160, true},   {170, 240, true},  // centre and just inside the corners
        {10, 200, false},    {190, 200, false}, {100, 140, false},
        {100, 260, false},                       // just outside each side
        {-300, -500, false}, {340, 620, false},  // far away, near the screen's edges
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clear ? Clear(c.x, c.y) : Dark(c.x, c.y), true) << "at " << c.x << ", " << c.y;
    }
}

TEST_F(SpotlightMaskTest, ARoundHoleIsClearInsideItsRadiusOnly) {
    auto material = BuildMask(SpotlightShaders::kCircle);
    material->SetVector("_Center", {-100, 0, 0, 0});
    material->SetFloat("_Slider", 100);
    Step();
    EXPECT_TRUE(Clear(-100, 0));
    EXPECT_TRUE(Clear(-100, 90));
    EXPECT_TRUE(Clear(-10, 0));
    // The corners of the circle's square are outside the circle.
    EXPECT_TRUE(Dark(-10, 90));
    EXPECT_TRUE(Dark(-190, -90));
    // On the axis, 110 from the centre, 10 past the radius.
    EXPECT_TRUE(Dark(10, 0));
}

TEST_F(SpotlightMaskTest, TheHoleFollowsTheMaterialFromFrameToFrame) {
    auto material = BuildMask(SpotlightShaders::kRect);
    material->SetVector("_Center", {0, 0, 0, 0});
    material->SetFloat("_SliderX", 40);
    material->SetFloat("_SliderY", 40);
    Step();
    ASSERT_TRUE(Clear(0, 0));
    // _SliderY keeps its 40, so the hole now spans y 360 to 440 and the old centre must go dark.
    material->SetVector("_Center", {0, 400, 0, 0});
    material->SetFloat("_SliderX", 200);
    Step();
    EXPECT_TRUE(Dark(0, 0));
    EXPECT_TRUE(Clear(0, 400));
    // This point is clear only if the new half width of 200 was used, since the old 40 would leave
    // it dark.
    EXPECT_TRUE(Clear(180, 400));
}

TEST_F(SpotlightMaskTest, AHoleWithNoSizeDarkensEverything) {
    auto material = BuildMask(SpotlightShaders::kCircle);
    // No parameter is set before drawing, so the hole must be closed by default, even at the
    // page's centre.
    Step();
    EXPECT_TRUE(Dark(0, 0));
    EXPECT_TRUE(Dark(200, -300));
}

TEST_F(SpotlightMaskTest, TheHolesEdgeIsBlendedOverAboutOnePixel) {
    auto material = BuildMask(SpotlightShaders::kRect);
    material->SetVector("_Center", {0, 0, 0, 0});
    material->SetFloat("_SliderX", 101);  // the edge falls in the middle of a frame pixel
    material->SetFloat("_SliderY", 200);
    Step();
    // Frame pixel 50 right of the centre covers reference x 100..102.
    const Pixel edge = FramePixel(kWidth / 2 + 50, kHeight / 2);
    // With half the pixel inside the hole, half the mask's darkness remains, which gives about
    // 191. The limits exclude both the fully dark 128 and the untouched 255.
    EXPECT_GT(edge.r, 150);
    EXPECT_LT(edge.r, 230);
}

TEST_F(SpotlightMaskTest, TheRowShortcutAndThePixelByPixelFormAgree) {
    // Rows through, beside and past each hole, over a run of varied pixels: mostly
    // opaque, some translucent (a frame with a see-through page), an odd length so the
    // groups of four leave a tail.
    std::vector<Pixel> under(4093);
    uint32_t seed = 12345;
    for (size_t i = 0; i < under.size(); ++i) {
        // The multiplication wraps in 32 bits by design, giving the same varied pixels on every
        // run.
        seed = seed * 1664525u + 1013904223u;
        const auto byte = [&](int shift) { return static_cast<uint8_t>(seed >> shift); };
        // Single translucent pixels at 42 and 79 fall within both holes, while 100 to 149 form an
        // unbroken translucent run beyond them. Groups of four thus come out opaque, mixed and
        // fully translucent.
        under[i] = {byte(8), byte(16), byte(24), (i % 37 == 5 || i / 50 == 2 || i % 101 == 7) ? byte(4) : uint8_t{255}};
    }
    struct Case {
        const char* shader;
        float alpha;
    };
    // Alpha 1 is included because there the mask replaces the page entirely outside the hole.
    for (const Case& c : std::vector<Case>{{SpotlightShaders::kCircle, 0.6f},
                                           {SpotlightShaders::kRect, 0.43f},
                                           {SpotlightShaders::kRect, 1.0f}}) {
        SCOPED_TRACE(c.shader);
        const Shader& shader = ShaderRegistry::Get(c.shader);
        ASSERT_EQ(shader.passes.size(), 1u);
        const ShaderPass& pass = shader.passes[0];
        ASSERT_TRUE(pass.direct);
        Material material(c.shader);
        // The fractional centre and sizes keep the edges off the pixel grid, so partly covered
        // pixels are compared too.
        material.SetVector("_Center", {60.3f, 4.0f, 0, 0});
        material.SetFloat("_Slider", 22.7f);
        material.SetFloat("_SliderX", 31.4f);
        material.SetFloat("_SliderY", 12.2f);
        // Around the centre at y 4, the circle reaches from -18.7 to 26.7 and the rectangle from
        // -8.2 to 16.2. Rows -19.5, -8.6 and 16.7 fall within one unit of an edge, where blending
        // is most delicate.
        for (float row : {-19.5f, -8.6f, 0.5f, 4.0f, 16.7f, 30.0f}) {
            FragmentSpan span;
            span.material = &material;
            span.count = static_cast<int>(under.size());
            span.color[0] = 0.04f;
            span.color[1] = 0.02f;
            span.color[2] = 0.1f;
            span.color[3] = c.alpha;
            // Samples are taken at pixel centres, one unit apart, so pixel i lies at i + 0.5.
            span.localX = 0.5f;
            span.dLocalX = 1.0f;
            span.localY = row;
            std::vector<Pixel> viaDirect = under;
            // The direct form blends into the row in place, so it starts from a copy of under. Its
            // result must be true, or the comparison would be with an unhandled row.
            ASSERT_TRUE(pass.direct(span, viaDirect.data()));
            std::vector<Pixel> shaded(under.size());
            // The fragment form writes only the mask's colours to a buffer of its own. Over then
            // blends each onto the page by its alpha, which is the reference for the direct form.
            pass.fragment(span, shaded.data());
            std::vector<Pixel> viaFragment = under;
            for (size_t i = 0; i < under.size(); ++i) {
                Graphics::Over(viaFragment[i], shaded[i], shaded[i].a);
            }
            EXPECT_EQ(viaDirect, viaFragment) << "row " << row;
        }
    }
}

TEST_F(SpotlightMaskTest, TheWindowDrawsTheSameMaskAsTheSoftwareFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto material = BuildMask(SpotlightShaders::kRect);
    material->SetVector("_Center", {-50, 300, 0, 0});
    material->SetFloat("_SliderX", 120);
    material->SetFloat("_SliderY", 70);
    Step();
    const RenderTarget* soft = Display::renderer()->Frame();
    // The software frame is copied row by row before the renderer is replaced. The scene and
    // material stay as they are, so the second Step draws the same mask through the window.
    std::vector<Pixel> first;
    for (int y = 0; y < soft->height; ++y) {
        first.insert(first.end(), soft->Row(y), soft->Row(y) + soft->width);
    }
    WindowRenderer::Options options;
    options.frameWidth = kWidth;
    options.frameHeight = kHeight;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    Display::SetRenderer(std::make_unique<WindowRenderer>(options));
    Step();
    const RenderTarget* win = Display::renderer()->Frame();
    std::vector<Pixel> second;
    for (int y = 0; y < win->height; ++y) {
        second.insert(second.end(), win->Row(y), win->Row(y) + win->width);
    }
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace UiTests
