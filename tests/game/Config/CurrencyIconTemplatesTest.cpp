/*
 * Draws two currency icon templates side by side on a white canvas at four times their size and
 * checks the picture at chosen points. Place() loads a template by its short path and hangs an
 * instance under the canvas, and a further frame is stepped before pixels are read. IsGold() and
 * IsRed() judge colours by range, so small changes of shade pass. The screenshot written along the
 * way is not compared with anything.
 */
#include <filesystem>

#include "engine/assets/Template.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/ui/UiAssetLoaders.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

class CurrencyIconTemplatesTest : public WidgetTest {
protected:
    // The icons' marks are drawn pictures: load them as the game does.
    void SetUp() override {
        WidgetTest::SetUp();
        RegisterRenderAndUiAssetLoaders();
    }
    // The template at a short page path, placed under the canvas `scale` times its size.
    SceneObject* Place(const std::string& path, Canvas* canvas, Vector2 position, float scale) {
        auto load = AddressLoader::LoadAssetAsync<Template>("Assets/AddressablesAssets/" + path + ".prefab");
        // The load completes over stepped frames, so it gets at most ten of them. One still
        // pending after that is reported and ends in a null return, which callers must check.
        for (int i = 0; i < 10 && !load.IsCompleted(); ++i) {
            Step();
        }
        EXPECT_TRUE(load.IsCompletedSuccessfully());
        std::shared_ptr<Template> prefab = load.IsCompletedSuccessfully() ? load.Result() : nullptr;
        if (!prefab) {
            ADD_FAILURE() << "no template at " << path;
            return nullptr;
        }
        SceneObject* icon = prefab->Instantiate(canvas->transform());
        icon->rectTransform()->SetAnchoredPosition(position);
        icon->transform()->SetLocalScale({scale, scale, 1});
        return icon;
    }
    // White fails because green must exceed blue by more than 40, while (230, 180, 60) passes. No
    // pixel is both gold and red: gold needs green above 100, red needs it below 90.
    static bool IsGold(Pixel p) { return p.r > 170 && p.g > 100 && p.r >= p.g && p.g > p.b + 40; }
    static bool IsRed(Pixel p) { return p.r > 170 && p.g < 90 && p.b < 80; }
};

TEST_F(CurrencyIconTemplatesTest, TheCoinIsAGoldDiscAndTheCashAnEnvelopeInRedWithAGoldClasp) {
    Canvas* canvas = MakeCanvas();
    Camera::main()->SetBackgroundColor(Color::White());
    SceneObject* coin = Place("Redeem/Prefab/UIParticleItemCoin", canvas, {-170, 0}, 4);
    SceneObject* cash = Place("Redeem/Prefab/UIParticleItemCash", canvas, {170, 0}, 4);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(coin->name(), "UIParticleItemCoin");
    EXPECT_EQ(cash->name(), "UIParticleItemCash");
    Step();
    const auto shots = std::filesystem::path(MQ_BINARY_DIR) / "prefab-shots";
    std::filesystem::create_directories(shots);
    Display::renderer()->Screenshot((shots / "currency-icons.png").string());

    // Reference units: each icon is drawn 4 times its size around its position.
    EXPECT_TRUE(IsGold(PixelAtReference(-170, -4 * 22))) << "coin face";
    EXPECT_TRUE(IsGold(PixelAtReference(-170 + 4 * 30, 0))) << "coin rim";
    // The offset is 4 * 31 = 124 on both axes, about 175 from the centre, while the rim was found
    // at 120. A square icon would cover this point; here the exact background colour must show.
    EXPECT_EQ(PixelAtReference(-170 + 4 * 31, 4 * 31), (Pixel{255, 255, 255, 255}))
        << "round: the corner is empty";
    EXPECT_TRUE(IsRed(PixelAtReference(170, -4 * 28))) << "envelope body";
    EXPECT_TRUE(IsRed(PixelAtReference(170 - 4 * 20, 4 * 28))) << "envelope flap";
    EXPECT_TRUE(IsGold(PixelAtReference(170 + 4 * 9, 4 * 1))) << "clasp";
    EXPECT_TRUE(IsRed(PixelAtReference(170, 4 * -2))) << "the yuan sign's stem on the clasp";
    // Nothing on an icon takes touches: the icons fly over buttons.
    for (SceneObject* icon : {coin, cash}) {
        for (Graphic* g : icon->GetComponentsInChildren<Graphic>(true)) {
            EXPECT_FALSE(g->raycastTarget()) << g->name();
        }
    }
}

}  // namespace
}  // namespace WidgetTests
