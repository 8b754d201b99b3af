/*
 * Plays a sprite flip-book in small time steps and records which sprites the image shows and when
 * the object hides itself. It covers an empty book, one full run and a replay. Activating the
 * object starts playback, so each book is filled while its object is inactive.
 */
#include "game/OrlinFramework/UI/FrameAnimation.hpp"

#include "engine/ui/Image.hpp"
#include "tests/game/OrlinFramework/UI/WidgetTestSupport.hpp"

namespace WidgetTests {
namespace {

using OrlinFramework::UI::FrameAnimation;

class FrameAnimationTest : public WidgetTest {
protected:
    // A flip-book on an image, set up while its object is inactive.
    FrameAnimation* MakeFlipBook(int frames, Image** image) {
        SceneObject* o = MakeInactive("Sparkle", MakeCanvas()->transform(), {80, 80});
        *image = o->AddComponent<Image>();
        auto* book = o->AddComponent<FrameAnimation>();
        for (int i = 0; i < frames; ++i) {
            // The differing widths keep the sprites distinct, which matters because the order
            // check compares pointers.
            book->animationSprites.push_back(WhiteSprite(4 + i, 4));
        }
        return book;
    }
};

TEST_F(FrameAnimationTest, WithNoSpritesTheObjectHidesAtOnce) {
    Image* image = nullptr;
    FrameAnimation* book = MakeFlipBook(0, &image);
    book->sceneObject()->SetActive(true);
    EXPECT_FALSE(book->sceneObject()->activeSelf());
    EXPECT_EQ(book->AnimationAmount(), 0);
}

TEST_F(FrameAnimationTest, EachSpriteShowsForItsSpaceInOrderThenTheObjectHides) {
    Image* image = nullptr;
    FrameAnimation* book = MakeFlipBook(3, &image);
    book->space = 0.05f;
    book->sceneObject()->SetActive(true);
    std::vector<std::shared_ptr<Sprite>> seen{image->sprite()};
    double hiddenAt = -1;
    // The limit of 30 frames is 0.3 s, twice the expected run. A book that never hides leaves
    // hiddenAt at -1 and fails below instead of looping forever.
    for (int frame = 1; frame <= 30 && hiddenAt < 0; ++frame) {
        FrameLoop::Instance().Step(0.01);
        if (!book->sceneObject()->activeSelf()) {
            hiddenAt = frame * 0.01;
        } else if (image->sprite() != seen.back()) {
            seen.push_back(image->sprite());
        }
    }
    EXPECT_EQ(seen, book->animationSprites);
    // Three sprites at 0.05 s make 0.15 s; the tolerance allows for one 0.01 s frame either way.
    EXPECT_NEAR(hiddenAt, 0.15, 0.011);

    // Played again, it shows itself and starts over from the first sprite.
    book->PlayAnimation();
    EXPECT_TRUE(book->sceneObject()->activeSelf());
    EXPECT_EQ(image->sprite(), book->animationSprites.front());
    RunFor(0.2, 0.01);
    EXPECT_FALSE(book->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace WidgetTests
