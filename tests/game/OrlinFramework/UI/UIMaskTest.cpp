/*
 * Checks a mask component that hands its rectangle, converted to world units, to the materials it
 * lists. The tests compare the shader property with a value computed by hand and then read pixels
 * of a red strip to see the clipping itself. Frames are stepped before reading, since both the
 * rectangle and the picture are brought up to date per frame.
 */
#include "game/OrlinFramework/UI/UIMask.hpp"

#include "engine/render/Material.hpp"
#include "game/OrlinFramework/UI/WidgetShaders.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

class UIMaskTest : public WidgetTest {};

TEST_F(UIMaskTest, TheClipRectangleFollowsTheObjectInWorldUnitsAndClipsTheMaterialsGraphics) {
    Canvas* canvas = MakeCanvas();
    Step();  // the canvas takes its place on the screen
    auto clip = std::make_shared<Material>(OrlinFramework::UI::kClipShader);
    auto unused = std::make_shared<Material>(OrlinFramework::UI::kClipShader);
    Image* strip = MakeImage("Strip", canvas->transform(), {0, 0}, {400, 100}, Color::Red());
    strip->SetMaterial(clip);

    // Created inactive so that the mask's size and materials are set before its Awake.
    SceneObject* region = MakeInactive("Viewport", canvas->transform(), {200, 100});
    auto* mask = region->AddComponent<UIMask>();
    mask->maskSize = {-100, -50, 200, 100};  // the rect of the viewport, from its pivot
    // The null entry must be skipped without harm; the material called unused is left out of the
    // list and must not receive the property.
    mask->maskMaterials = {clip, nullptr};
    region->SetActive(true);
    Step();

    const Transform* t = region->transform();
    const Vector3 p = t->position();
    const float s = t->lossyScale().x;
    // Offset and size are scaled, and the position is added to the offset alone. One scale serves
    // both axes, which assumes a uniform canvas scale.
    const ShaderVector expected{-100 * s + p.x, -50 * s + p.y, 200 * s, 100 * s};
    EXPECT_EQ(mask->clipRect(), expected);
    EXPECT_EQ(clip->GetVector("_UIClipRect"), expected);
    EXPECT_FALSE(unused->HasProperty("_UIClipRect"));
    EXPECT_EQ(PixelAtReference(0, 0), (Pixel{255, 0, 0, 255}));
    // The strip reaches from -200 to 200 and the clip from -100 to 100, so 150 is on the strip but
    // clipped away. After the move by 100 the clip covers 0 to 200: 150 turns red and -50 goes
    // black.
    EXPECT_EQ(PixelAtReference(150, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(PixelAtReference(-150, 0), (Pixel{0, 0, 0, 255}));

    // Moved, the region takes the clip along in the next frame.
    region->rectTransform()->SetAnchoredPosition({100, 0});
    Step();
    EXPECT_EQ(PixelAtReference(150, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAtReference(-50, 0), (Pixel{0, 0, 0, 255}));
}

// Samples the same two outer points that the mask cuts off above, this time with no mask setting
// the property.
TEST_F(UIMaskTest, AMaterialWithoutAClipRectangleDrawsWhole) {
    Canvas* canvas = MakeCanvas();
    Image* strip = MakeImage("Strip", canvas->transform(), {0, 0}, {400, 100}, Color::Red());
    strip->SetMaterial(std::make_shared<Material>(OrlinFramework::UI::kClipShader));
    Step();
    EXPECT_EQ(PixelAtReference(-150, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAtReference(150, 0), (Pixel{255, 0, 0, 255}));
}

}  // namespace
}  // namespace WidgetTests
