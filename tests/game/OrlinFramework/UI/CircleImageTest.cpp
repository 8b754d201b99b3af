/*
 * Checks the circle widget's geometry, hit testing, thickness limits and texture coordinates,
 * together with the layout values of its base image class. The circles come from MakeCircle, which
 * writes the public fields directly. The tests then either read the generated mesh straight away
 * or step a frame first, when the result depends on a frame update or on screen position.
 */
#include "game/OrlinFramework/UI/CircleImage.hpp"

#include <cmath>
#include <numbers>

#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using OrlinFramework::UI::BaseImage;
using OrlinFramework::UI::CircleImage;

class CircleImageTest : public WidgetTest {
protected:
    CircleImage* MakeCircle(bool fill, float fillPercent, float thickness = 20, Vector2 size = {200, 200}) {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Avatar", canvas->transform(), {0, 0}, size);
        auto* circle = rt->sceneObject()->AddComponent<CircleImage>();
        circle->fill = fill;
        circle->fillPercent = fillPercent;
        circle->thickness = thickness;
        // The fields are written after the component was added, so the widget is marked dirty for
        // its geometry to follow the new values.
        circle->SetAllDirty();
        return circle;
    }
    // Looks for the three indices in exactly this order; the same triangle starting from another
    // corner does not match, so callers must follow the mesh's own winding.
    static bool HasTriangle(const VertexHelper& vh, uint32_t a, uint32_t b, uint32_t c) {
        const auto& idx = vh.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] == a && idx[i + 1] == b && idx[i + 2] == c) {
                return true;
            }
        }
        return false;
    }
    // The result lies between -180 and 180 degrees, so a rim point at 342 degrees is reported as
    // -18.
    static float AngleDegrees(Vector3 p) { return std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>; }
};

// Expected counts for a rim cut into 18-degree steps, 20 for a full circle. A half disc has 10 rim
// points plus the centre, 11 vertices, and 9 triangles, ending at 9 x 18 = 162 degrees. A ring has
// two vertices for each rim point and two triangles for each step, so its half form has 20 and 18.
// A full shape adds the closing step: 20 triangles for the disc, 40 for the ring.
struct MeshCase {
    const char* name;
    bool fill;
    float fillPercent;
    int vertices;
    int rimVertices;
    int triangles;
    float lastRimAngle;  // degrees
    bool closed;
};

class CircleMeshTest : public CircleImageTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(CircleMeshTest, TheMeshHasTheSegmentsOfItsFillAndClosesOnlyAFullCircle) {
    const MeshCase c = GetParam();
    CircleImage* circle = MakeCircle(c.fill, c.fillPercent);
    const VertexHelper& mesh = circle->LocalMesh();
    EXPECT_EQ(mesh.currentVertCount(), c.vertices);
    EXPECT_EQ(mesh.currentIndexCount(), 3 * c.triangles);
    ASSERT_EQ(static_cast<int>(circle->outterVertices().size()), c.rimVertices);
    EXPECT_EQ(static_cast<int>(circle->innerVertices().size()), c.fill ? 0 : c.rimVertices);
    EXPECT_NEAR(AngleDegrees(circle->outterVertices().back()), c.lastRimAngle, 1e-3);
    EXPECT_NEAR(circle->outterVertices().front().Magnitude(), 100.0f, 1e-3);  // width x pivot
    const auto n = static_cast<uint32_t>(c.rimVertices);
    if (c.fill) {
        // In a disc vertex 0 is the centre and the rim is 1 to n, so the closing triangle joins
        // the last rim point to the first through the centre.
        EXPECT_EQ(HasTriangle(mesh, n, 0, 1), c.closed);
    } else {
        EXPECT_NEAR(circle->innerVertices().front().Magnitude(), 80.0f, 1e-3);  // minus the thickness
        // Ring vertices alternate inner and outer, so the last pair is 2n - 2 and 2n - 1 and the
        // first is 0 and 1. With n = 20 the closing quad is made of (39, 38, 1) and (38, 0, 1).
        EXPECT_EQ(HasTriangle(mesh, 2 * n - 1, 2 * n - 2, 1), c.closed);
        EXPECT_EQ(HasTriangle(mesh, 2 * n - 2, 0, 1), c.closed);
    }
}

INSTANTIATE_TEST_SUITE_P(FillsAndRings, CircleMeshTest,
                         ::testing::Values(MeshCase{"HalfDisc", true, 0.5f, 11, 10, 9, 162.0f,
                                                    false},  // a sector one step short of half
                                           MeshCase{"FullDisc", true, 1.0f, 21, 20, 20, -18.0f, true},
                                           MeshCase{"HalfRing", false, 0.5f, 20, 10, 18, 162.0f, false},
                                           MeshCase{"FullRing", false, 1.0f, 40, 20, 40, -18.0f, true}),
                         [](const ::testing::TestParamInfo<MeshCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CircleImageTest, ARingWithASpriteIsHitOnItsBandOnly) {
    CircleImage* ring = MakeCircle(false, 1.0f);
    ring->SetSprite(WhiteSprite());
    Step();
    const Camera* camera = Camera::main();
    struct Probe {
        float x, y;
        bool hits;
    };
    // The band lies between radii 80 and 100. (-63, 63) is about 89 from the centre and hits; (95,
    // 95) is about 134 away and misses, although it is inside the 200 x 200 rect.
    for (const Probe p : {Probe{0, 0, false}, Probe{60, 0, false}, Probe{0, -70, false}, Probe{90, 0, true},
                          Probe{0, -90, true}, Probe{-63, 63, true}, Probe{95, 95, false}}) {
        EXPECT_EQ(ring->Raycast(ScreenAtReference(p.x, p.y), camera), p.hits) << "at " << p.x << ", " << p.y;
    }
    // Without a sprite the whole rect takes touches, the hole too.
    ring->SetSprite(nullptr);
    EXPECT_TRUE(ring->Raycast(ScreenAtReference(0, 0), camera));
    EXPECT_TRUE(ring->Raycast(ScreenAtReference(95, 95), camera));
}

TEST_F(CircleImageTest, ThicknessIsKeptWithinHalfTheWidthEveryFrame) {
    CircleImage* ring = MakeCircle(false, 1.0f, 500);
    // Thickness is a plain field, so an out-of-range value is only corrected once a frame runs:
    // 500 becomes 100, half of the 200 width, and -3 becomes 0.
    Step();
    EXPECT_EQ(ring->thickness, 100.0f);
    ring->thickness = -3;
    Step();
    EXPECT_EQ(ring->thickness, 0.0f);
    EXPECT_NEAR(ring->LocalMesh().VertAt(0).position.Magnitude(), 100.0f, 1e-3);  // inner edge on the rim
}

TEST_F(CircleImageTest, TheMeshMapsTheSpriteUvRectFromTheCentre) {
    CircleImage* disc = MakeCircle(true, 1.0f);
    auto sheet = std::make_shared<Texture2D>(64, 32);
    // The sprite covers u from 32/64 = 0.5 to 1.0 and the full height, so its middle is (0.75,
    // 0.5). The rim point at angle 0 adds half the sprite's width: 0.75 + 0.25 = 1.0.
    disc->SetSprite(Sprite::Create(sheet, SpriteRect{32, 0, 32, 32}, {0.5f, 0.5f}));  // the right half
    const VertexHelper& mesh = disc->LocalMesh();
    EXPECT_NEAR(mesh.VertAt(0).uv0.x, 0.75f, 1e-5);  // the centre samples the middle of the sprite
    EXPECT_NEAR(mesh.VertAt(0).uv0.y, 0.5f, 1e-5);
    EXPECT_NEAR(mesh.VertAt(1).uv0.x, 1.0f, 1e-5);  // angle 0 on the rim: the sprite's right edge
    EXPECT_NEAR(mesh.VertAt(1).uv0.y, 0.5f, 1e-5);
}

TEST_F(CircleImageTest, BaseImageLayoutFollowsTheActiveSprite) {
    Canvas* canvas = MakeCanvas();
    auto* image =
        MakeRect("Plain", canvas->transform(), {0, 0}, {10, 10})->sceneObject()->AddComponent<BaseImage>();
    EXPECT_EQ(image->preferredWidth(), 0.0f);
    EXPECT_EQ(image->pixelsPerUnit(), 1.0f);
    EXPECT_EQ(image->mainTexture(), nullptr);
    image->SetSprite(WhiteSprite(200, 100));
    EXPECT_EQ(image->preferredWidth(), 200.0f);
    EXPECT_EQ(image->preferredHeight(), 100.0f);
    image->SetOverrideSprite(WhiteSprite(40, 20, 200.0f));  // the override wins
    EXPECT_EQ(image->pixelsPerUnit(), 2.0f);
    // The override is 40 wide at 2 pixels per unit, hence 40 / 2 = 20.
    EXPECT_EQ(image->preferredWidth(), 20.0f);
    EXPECT_EQ(image->mainTexture(), image->overrideSprite()->texture());
    EXPECT_EQ(image->minWidth(), 0.0f);
    EXPECT_EQ(image->flexibleHeight(), -1.0f);
    // Even with sprites set, the base class generates no vertices of its own.
    EXPECT_EQ(image->LocalMesh().currentVertCount(), 0);
}

}  // namespace
}  // namespace WidgetTests
