/*
 * Writes a page template as JSON into a temporary asset folder, loads it through the normal asset
 * loader and instantiates it under a canvas. It then compares the widgets' fields with the values
 * in the JSON, so a field that is not read shows up as a default. References between objects are
 * given by name in the template and must arrive as pointers to the right components. When a widget
 * gains a template setting, the JSON and the checks need to change together.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/Template.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/OrlinFramework/UI/AniText.hpp"
#include "game/OrlinFramework/UI/CircleImage.hpp"
#include "game/OrlinFramework/UI/CircleMaskShine.hpp"
#include "game/OrlinFramework/UI/FrameAnimation.hpp"
#include "game/OrlinFramework/UI/ScaleableButton.hpp"
#include "game/OrlinFramework/UI/UIMask.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using namespace OrlinFramework::UI;

// A page template that carries every widget with settings other than the defaults.
constexpr const char* kPage = R"({"format": "template", "version": 1, "root": {
  "name": "WidgetPage",
  "rect": {"sizeDelta": [720, 1280]},
  "components": [{"type": "UIParticleMove", "ResPath": "", "ParentOfCurrency": "Fly", "MaxIcon": 12,
                  "MinIcon": 3, "TimeToCollect": 0.8, "CoinFlyInteral": 0.02, "StartRect": "Ok",
                  "TargetRect": "Avatar", "Count": 4, "WaitTime": 0.3, "IsShake": true,
                  "ShakeCur": [[0, 0], [0.3, 1, 0, 0], {"time": 1, "value": 0}], "ShakeTime": 0.25,
                  "ShakeScale": 1.15, "SegmentNum": 12}],
  "children": [
    {"name": "Ok", "rect": {"sizeDelta": [200, 80]},
     "components": [{"type": "Image"}, {"type": "Button"},
                    {"type": "OrlinFramework.UI.ScaleableButton", "downScale": 0.8, "upScale": 1.2,
                     "downDuration": 0.15, "upDuration": 0.05, "resetDuration": 0.2, "m_button": "Ok"}]},
    {"name": "Avatar", "rect": {"sizeDelta": [120, 120]},
     "components": [{"type": "OrlinFramework.UI.CircleImage", "color": "#FF8800FF", "fillPercent": 0.75,
                     "fill": false, "thickness": 8, "segements": 36, "raycastTarget": false}]},
    {"name": "Tip", "active": false,
     "components": [{"type": "Text"},
                    {"type": "OrlinFramework.UI.AniText", "descriptions": ["a", "b"], "interval": 0.25}]},
    {"name": "Sparkle", "active": false,
     "components": [{"type": "Image"},
                    {"type": "OrlinFramework.UI.FrameAnimation", "space": 0.05, "m_Image": "Sparkle"}]},
    {"name": "Shine", "active": false,
     "components": [{"type": "RawImage"}, {"type": "Movie.CircleMaskShine", "anitime": 0.4, "shineImage": "Shine"}]},
    {"name": "Fly", "components": [{"type": "UIMask", "maskSize": [-50, -25, 100, 50]}]}
  ]}})";

// Swaps the asset root for a private folder that holds just the one template, and removes the
// folder afterwards.
class WidgetTemplatesTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A random suffix keeps runs that share the temporary folder from using the same
        // directory.
        std::random_device rd;
        m_root = std::filesystem::temp_directory_path() / ("mq-widgets-" + std::to_string(rd()));
        // The loader is given "Tests/Prefab/WidgetPage.prefab", so the file has to lie at that
        // path below Assets/AddressablesAssets.
        const auto file = m_root / "Assets/AddressablesAssets/Tests/Prefab/WidgetPage.prefab";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(file) << kPage;
        // Has to follow WidgetTest::SetUp, which saves the previous root and sets its own; in the
        // other order this root would be overwritten.
        AssetPaths::SetRoot(m_root);
    }
    // The base class resets the loader and restores the old root first, so the folder is deleted
    // when nothing points to it any more.
    void TearDown() override {
        WidgetTest::TearDown();
        std::filesystem::remove_all(m_root);
    }

private:
    std::filesystem::path m_root;
};

TEST_F(WidgetTemplatesTest, APageTemplateCarriesEveryWidgetWithItsSettings) {
    auto load = AddressLoader::LoadAssetAsync<Template>("Tests/Prefab/WidgetPage.prefab");
    // Loading needs frames to progress. The limit of 10 makes a stuck load fail at the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 10 && !load.IsCompleted(); ++i) {
        Step();
    }
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    ASSERT_NE(load.Result(), nullptr);
    SceneObject* page = load.Result()->Instantiate(MakeCanvas()->transform());

    auto* move = page->GetComponent<UIParticleMove>();
    ASSERT_NE(move, nullptr);
    // The root component names children that come later in the JSON, so names can be resolved only
    // once the whole tree exists. The same kind of name yields a Transform here and a
    // RectTransform for the two rects.
    EXPECT_EQ(move->ParentOfCurrency.Get(), page->Find("Fly")->transform());
    EXPECT_EQ(move->StartRect.Get(), page->Find("Ok")->rectTransform());
    EXPECT_EQ(move->TargetRect.Get(), page->Find("Avatar")->rectTransform());
    EXPECT_EQ(move->MaxIcon, 12);
    EXPECT_EQ(move->MinIcon, 3);
    EXPECT_FLOAT_EQ(move->TimeToCollect, 0.8f);
    EXPECT_FLOAT_EQ(move->CoinFlyInteral, 0.02f);
    EXPECT_EQ(move->Count, 4);
    EXPECT_FLOAT_EQ(move->WaitTime, 0.3f);
    EXPECT_TRUE(move->IsShake);
    // The three keys are written in three forms: a pair, a list of four numbers and an object with
    // time and value. The second key lies at 0.3 with value 1, which is what Evaluate must return
    // there.
    ASSERT_EQ(move->ShakeCur.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(move->ShakeCur.Evaluate(0.3f), 1.0f);
    EXPECT_FLOAT_EQ(move->ShakeTime, 0.25f);
    EXPECT_FLOAT_EQ(move->ShakeScale, 1.15f);
    EXPECT_EQ(move->SegmentNum, 12);

    auto* scaleable = page->Find("Ok")->GetComponent<ScaleableButton>();
    ASSERT_NE(scaleable, nullptr);
    EXPECT_EQ(scaleable->downScale, 0.8f);
    EXPECT_EQ(scaleable->upScale, 1.2f);
    EXPECT_EQ(scaleable->downDuration, 0.15f);
    EXPECT_EQ(scaleable->upDuration, 0.05f);
    EXPECT_EQ(scaleable->resetDuration, 0.2f);
    // The name "Ok" refers to the widget's own object, and the reference has to pick the Button
    // among its components.
    EXPECT_EQ(scaleable->Button(), page->Find("Ok")->GetComponent<Button>());

    auto* avatar = page->Find("Avatar")->GetComponent<CircleImage>();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->fillPercent, 0.75f);
    EXPECT_FALSE(avatar->fill);
    EXPECT_EQ(avatar->thickness, 8.0f);
    EXPECT_EQ(avatar->segements, 36);
    // The hex pair 88 is 136 of 255, so #FF8800FF gives 1, 136/255, 0 and alpha 1.
    EXPECT_EQ(avatar->color(), (Color{1, 136.0f / 255.0f, 0, 1}));
    EXPECT_FALSE(avatar->raycastTarget());
    // 0.75 of 36 segments is 27, and with fill off the mesh has two vertices for each, 54 in all.
    EXPECT_EQ(avatar->LocalMesh().currentVertCount(), 2 * 27);  // three quarters of 36 segments

    SceneObject* tip = page->Find("Tip");
    ASSERT_NE(tip, nullptr);
    // The tip is inactive in the template. Switching it on starts the AniText, which must show its
    // first description, "a", at once: no frame is stepped before the text is read.
    tip->SetActive(true);
    auto* aniText = tip->GetComponent<AniText>();
    auto* tipText = tip->GetComponent<Text>();
    ASSERT_NE(aniText, nullptr);
    ASSERT_NE(tipText, nullptr);
    EXPECT_EQ(aniText->descriptions, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(aniText->interval, 0.25f);
    EXPECT_EQ(tipText->text(), "a");

    // Sparkle and Shine stay inactive, so Find and GetComponent must reach inactive objects too,
    // and the settings are read without the animations having started.
    auto* sparkle = page->Find("Sparkle")->GetComponent<FrameAnimation>();
    auto* shine = page->Find("Shine")->GetComponent<Movie::CircleMaskShine>();
    auto* mask = page->Find("Fly")->GetComponent<UIMask>();
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(shine, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(sparkle->space, 0.05f);
    EXPECT_EQ(shine->anitime, 0.4f);
    EXPECT_EQ(shine->shineImage.Get(), page->Find("Shine")->GetComponent<RawImage>());
    // A named local, because the commas of a braced value would be split into separate macro
    // arguments inside EXPECT_EQ.
    const Rect expectedMask{-50, -25, 100, 50};
    EXPECT_EQ(mask->maskSize, expectedMask);
}

}  // namespace
}  // namespace WidgetTests
