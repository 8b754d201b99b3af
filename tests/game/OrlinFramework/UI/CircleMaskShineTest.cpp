#include "game/OrlinFramework/UI/CircleMaskShine.hpp"

#include "engine/render/Material.hpp"
#include "engine/ui/Animation.hpp"
#include "game/OrlinFramework/UI/WidgetShaders.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using Movie::CircleMaskShine;

class CircleMaskShineTest : public WidgetTest {
protected:
    // A white 200 x 200 raw image at `position`, with a shine driving it.
    CircleMaskShine* MakeShine(Transform* parent, Vector2 position,
                               std::shared_ptr<Material> material = nullptr) {
        SceneObject* o = MakeInactive("Shine", parent, {200, 200});
        o->rectTransform()->SetAnchoredPosition(position);
        auto* image = o->AddComponent<RawImage>();
        if (material) {
            image->SetMaterial(std::move(material));
        }
        auto* shine = o->AddComponent<CircleMaskShine>();
        shine->shineImage = image;
        o->SetActive(true);
        return shine;
    }
    static Pixel At(Vector2 centre, float x, float y) { return PixelAtReference(centre.x + x, centre.y + y); }
};

TEST_F(CircleMaskShineTest, EachInstanceAnimatesItsOwnCopyOfTheSharedMaterial) {
    Canvas* canvas = MakeCanvas();
    auto shared = std::make_shared<Material>(OrlinFramework::UI::kShineShader);
    CircleMaskShine* left = MakeShine(canvas->transform(), {-200, 0}, shared);
    CircleMaskShine* right = MakeShine(canvas->transform(), {200, 0}, shared);
    const auto& leftMaterial = left->shineImage->materialOverride();
    const auto& rightMaterial = right->shineImage->materialOverride();
    ASSERT_NE(leftMaterial, nullptr);
    EXPECT_NE(leftMaterial, shared);
    EXPECT_NE(leftMaterial, rightMaterial);
    left->anitime = 0.5f;
    right->anitime = 0.0f;
    Step();
    EXPECT_EQ(leftMaterial->GetFloat("_AniTime"), 0.5f);
    EXPECT_EQ(rightMaterial->GetFloat("_AniTime"), 0.0f);
    EXPECT_FALSE(shared->HasProperty("_AniTime"));
    // The band lights the middle of the left one; the right one's band is still off its edge.
    EXPECT_GT(At({-200, 0}, 0, 0).r, 240);
    EXPECT_LT(At({200, 0}, 0, 0).r, 10);
}

TEST_F(CircleMaskShineTest, TheShineIsCutToTheCircleAndMovesWithTheObjectsAnimation) {
    Canvas* canvas = MakeCanvas();
    CircleMaskShine* shine = MakeShine(canvas->transform(), {0, 0});  // no material: it gets the shine shader
    EXPECT_EQ(shine->shineImage->material()->shaderName(), OrlinFramework::UI::kShineShader);
    AnimationClip sweep;
    sweep.name = "sweep";
    sweep.curves.push_back({"",
                            AnimatedProperty::Field,
                            "Movie.CircleMaskShine",
                            "anitime",
                            KeyInterpolation::Linear,
                            {{0, 0}, {1, 1}}});
    auto* animation = shine->sceneObject()->AddComponent<Animation>();
    animation->AddClip(sweep, "sweep");
    animation->Play("sweep");
    RunFor(0.5);
    EXPECT_NEAR(shine->anitime, 0.5f, 0.02f);
    // The band runs from the upper-left corner through the middle to the lower-right one,
    // but only the circle lights up.
    EXPECT_GT(At({0, 0}, 0, 0).r, 240);
    EXPECT_GT(At({0, 0}, 45, -45).r, 240);
    EXPECT_LT(At({0, 0}, 95, -95).r, 10);
    EXPECT_LT(At({0, 0}, -95, 95).r, 10);
    // Later the band has moved on towards the upper-right.
    RunFor(0.35);
    EXPECT_NEAR(shine->anitime, 0.85f, 0.02f);
    EXPECT_LT(At({0, 0}, 0, 0).r, 10);
    EXPECT_GT(At({0, 0}, 68, 68).r, At({0, 0}, 0, 0).r + 10);
}

}  // namespace
}  // namespace WidgetTests
