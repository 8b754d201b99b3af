/*
 * Exercises two short-lived overlays in a simulated game world: the badge for a run of right
 * answers and the toast for a reward. The tests open a page through its static Show, run the world
 * until FindPage returns it, and check what it displays. They then step the clock to either side
 * of the moment it should vanish, so the waits add up and their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/Movie/UI/Common/UIComboItem.hpp"
#include "game/Movie/UI/Common/UIRVToastPopup.hpp"
#include "game/OrlinFramework/Audio/AudioManager.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::UI::Common::UIComboItem;
using Movie::UI::Common::UIRVToastPopup;
using TestSupport::TestWorld;

// In the table, picture equals min(combo, 10) - 2: a run of 5 gives 3, 10 gives 8, and 23 stays at
// 8.
struct ComboCase {
    int combo;
    int picture;           // the active child of icons
    const char* flourish;  // "2", "3" or none
    const char* sound;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComboCase; without it a failing case is printed as raw bytes.
void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << "combo " << c.combo;
}

class UIComboItemTest : public ::testing::TestWithParam<ComboCase> {
public:
    // The world member is built before this body runs, so the manager is asked for with the test
    // world already up.
    UIComboItemTest() { OrlinFramework::UI::UIManager::Instance(); }
    TestWorld world;
};

// Gives the index of the active child, or -1 if there is none. With several active, the
// expectation fails and the last index is returned.
int ActivePicture(const UIComboItem& page) {
    const Engine::Transform& icons = TestSupport::Require(page.icons.Get(), "the pictures");
    int active = -1;
    for (size_t i = 0; i < icons.childCount(); ++i) {
        if (icons.GetChild(i)->sceneObject()->activeSelf()) {
            EXPECT_EQ(active, -1) << "one picture at a time";
            active = static_cast<int>(i);
        }
    }
    return active;
}

TEST_P(UIComboItemTest, ShowsThePictureOfTheRunSlidesInAndGoesAfterTwoSeconds) {
    const ComboCase& c = GetParam();
    UIComboItem::Show(c.combo);
    ASSERT_TRUE(
        world.RunUntil([] { return TestWorld::FindPage<UIComboItem>() != nullptr; }, 2.0, "the badge"));
    UIComboItem& page = TestSupport::Require(TestWorld::FindPage<UIComboItem>(), "the badge");
    EXPECT_EQ(ActivePicture(page), c.picture);
    for (const char* name : {"2", "3"}) {
        const bool shown =
            TestSupport::Require(page.transform()->Find(name), name).sceneObject()->activeSelf();
        EXPECT_EQ(shown, c.flourish != nullptr && std::string(c.flourish) == name) << name;
    }
    EXPECT_EQ(page.numText->text(), std::to_string(c.combo));
    EXPECT_LT(page.sceneObject()->rectTransform()->anchoredPosition().x, -300.0f) << "it starts at the left";
    const auto* audio = OrlinFramework::Audio::AudioManager::Instance();
    // Returns as soon as the sound plays, so it uses up between 0 and 0.3 s of the badge's life.
    EXPECT_TRUE(world.RunUntil([&] { return audio->PlayingSoundsCount(c.sound) > 0; }, 0.3, c.sound));

    world.RunFor(0.5);
    EXPECT_NEAR(page.sceneObject()->rectTransform()->anchoredPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(page.numText->color().a, 1.0f, 0.01f);
    const Engine::Transform& picture =
        TestSupport::Require(page.icons->GetChild(static_cast<size_t>(c.picture)), "the picture");
    EXPECT_NEAR(picture.localScale().x, 1.0f, 0.01f);
    if (c.combo == 10) {
        world.Screenshot(world.DataDir() / "combo.png");
    }

    world.RunFor(1.1);  // about two seconds after the open: it fades out
    // By now 1.6 to 1.9 s have passed since the badge was found; the next 0.9 s make that 2.5 to
    // 2.8 s, when it must be gone.
    ASSERT_NE(TestWorld::FindPage<UIComboItem>(), nullptr) << "it waits for the fade";
    world.RunFor(0.9);
    EXPECT_EQ(TestWorld::FindPage<UIComboItem>(), nullptr);
}

// The pairs 4, 5 and 7, 8 sit on both sides of the points where flourish and sound change.
INSTANTIATE_TEST_SUITE_P(Runs, UIComboItemTest,
                         ::testing::Values(ComboCase{2, 0, nullptr, "Game/Audios/corret_1.mp3"},
                                           ComboCase{4, 2, nullptr, "Game/Audios/corret_1.mp3"},
                                           ComboCase{5, 3, "2", "Game/Audios/corret_2.mp3"},
                                           ComboCase{7, 5, "2", "Game/Audios/corret_2.mp3"},
                                           ComboCase{8, 6, "3", "Game/Audios/corret_3.mp3"},
                                           ComboCase{10, 8, "3", "Game/Audios/corret_3.mp3"},
                                           ComboCase{23, 8, "3", "Game/Audios/corret_3.mp3"}));

TEST(UIComboItemFirstAnswerTest, NoBadgeForARunOfOne) {
    TestWorld world;
    OrlinFramework::UI::UIManager::Instance();
    UIComboItem::Show(1);
    UIComboItem::Show(0);
    // Gives a badge time to turn up; a check straight after Show could pass while a page was still
    // opening.
    world.RunFor(0.5);
    EXPECT_EQ(TestWorld::FindPage<UIComboItem>(), nullptr);
}

// Cash amounts are in hundredths and shown with two decimals, 12345 as 123.45, while a coin amount
// appears unchanged.
struct ToastCase {
    int amount;
    Movie::Redeem::RewardType type;
    const char* shown;
};

class UIRVToastPopupTest : public ::testing::TestWithParam<ToastCase> {};

TEST_P(UIRVToastPopupTest, ShowsTheAmountForOneAndAHalfSeconds) {
    const ToastCase& c = GetParam();
    TestWorld world;
    OrlinFramework::UI::UIManager::Instance();
    UIRVToastPopup::Show(c.amount, c.type);
    ASSERT_TRUE(
        world.RunUntil([] { return TestWorld::FindPage<UIRVToastPopup>() != nullptr; }, 1.0, "the toast"));
    EXPECT_EQ(TestSupport::Require(TestWorld::FindPage<UIRVToastPopup>(), "the toast").numLbl->text(),
              c.shown);
    // The checks after 1.3 s and 1.7 s bracket the expected life of 1.5 s.
    world.RunFor(1.3);
    EXPECT_NE(TestWorld::FindPage<UIRVToastPopup>(), nullptr);
    world.RunFor(0.4);
    EXPECT_EQ(TestWorld::FindPage<UIRVToastPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Amounts, UIRVToastPopupTest,
                         ::testing::Values(ToastCase{60, Movie::Redeem::RewardType::Cash, "0.60"},
                                           ToastCase{12345, Movie::Redeem::RewardType::Cash, "123.45"},
                                           ToastCase{300, Movie::Redeem::RewardType::Coin, "300"}));

}  // namespace
