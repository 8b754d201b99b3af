/*
 * Plays clips read from JSON on small scene trees and checks the pose after a known number of
 * frames, then does the same for a particle burst. Curve paths lead from the object that carries
 * the Animation to the object they move. Time passes only in Step, where 60 frames make a second,
 * while Play, Pause, Resume and Stop change the reported state at once. Poses in mid-play are
 * compared with a tolerance, since a clip's time may lie slightly beside the nominal one.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/Animation.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace UiTests {
namespace {

class AnimationTest : public UiTest {};

// Over half a second Content grows from 0 to 1 and the group's alpha goes from 0.5 to 1. The badge
// uses constant interpolation, which holds 0 until the key at 0.25 s and then switches it on. An
// empty path means the animated object itself.
AnimationClip PopIn() {
    return AnimationClip::FromJson(Json::parse(R"({
        "name": "popIn", "wrapMode": "Once",
        "curves": [
            {"path": "Content", "property": "scale", "keys": [[0, 0], [0.5, 1]]},
            {"path": "Content/Badge", "property": "active", "interpolation": "constant", "keys": [[0, 0], [0.25, 1]]},
            {"path": "", "property": "alpha", "keys": [[0, 0.5], [0.5, 1]]}
        ]})"));
}

TEST_F(AnimationTest, AClipPlaysItsCurvesAndStopsAtItsEnd) {
    Canvas* canvas = MakeCanvas();
    RectTransform* page = MakeRect("Page", canvas->transform(), {0, 0}, {400, 400});
    auto* group = page->sceneObject()->AddComponent<CanvasGroup>();
    RectTransform* content = MakeRect("Content", page, {0, 0}, {300, 300});
    RectTransform* badge = MakeRect("Badge", content, {0, 0}, {50, 50});
    auto* animation = page->sceneObject()->AddComponent<Animation>();
    // Has to be set before the first Step, because Start runs then and may play a clip by itself.
    animation->playAutomatically = false;
    // The clip is played under the name given here, not under the popIn in its JSON.
    animation->AddClip(PopIn(), "create");
    Step();
    EXPECT_FALSE(animation->IsPlaying("create"));
    // An unknown name is answered with false, not with an exception.
    EXPECT_FALSE(animation->Play("missing"));
    ASSERT_TRUE(animation->Play("create"));
    // The first frame is applied at once.
    EXPECT_FLOAT_EQ(content->localScale().x, 0);
    EXPECT_FALSE(badge->sceneObject()->activeSelf());
    // Halfway through, the scale is 0.5, alpha is 0.5 + 0.5 * 0.5 = 0.75 and the badge's second
    // key has been reached.
    Step(15);  // 0.25 s
    EXPECT_NEAR(content->localScale().x, 0.5f, 0.02f);
    EXPECT_TRUE(badge->sceneObject()->activeSelf());
    EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
    EXPECT_TRUE(animation->IsPlaying("create"));
    // Makes 31 frames in all, one more than the clip's 30, so rounding in the frame time cannot
    // leave it just short of its end.
    Step(16);
    EXPECT_FALSE(animation->IsPlaying("create"));
    EXPECT_FLOAT_EQ(content->localScale().x, 1);
    // The one scale curve drives x and y alike.
    EXPECT_FLOAT_EQ(content->localScale().y, 1);
}

TEST_F(AnimationTest, LoopingClipsRunUntilStoppedAndTemplateClipsPlayOnStart) {
    Canvas* canvas = MakeCanvas();
    RectTransform* dot = MakeRect("Dot", canvas->transform(), {0, 0}, {40, 40});
    auto* animation = dot->sceneObject()->AddComponent<Animation>();
    AnimationClip bob = AnimationClip::FromJson(Json::parse(R"({
        "name": "bob", "wrapMode": "PingPong",
        "curves": [{"property": "anchoredPositionY", "keys": [[0, 0], [1, 100]]}]})"));
    animation->clips.push_back(bob);
    Step();  // Start plays the first template clip
    EXPECT_TRUE(animation->IsPlaying("bob"));
    Step(90);  // 1.5 s: on the way back
    // One second up and half a second down gives 100 - 50. A frame moves the dot by about 1.7, so
    // the tolerance covers one frame.
    EXPECT_NEAR(dot->anchoredPosition().y, 50, 2);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    // Read after the stop, so the check holds wherever Stop leaves the dot.
    const float stopped = dot->anchoredPosition().y;
    Step(10);
    EXPECT_FLOAT_EQ(dot->anchoredPosition().y, stopped);
}

TEST_F(AnimationTest, APausedClipHoldsItsPoseAndResumesWhereItWas) {
    Canvas* canvas = MakeCanvas();
    RectTransform* dot = MakeRect("Dot", canvas->transform(), {0, 0}, {40, 40});
    auto* animation = dot->sceneObject()->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(AnimationClip::FromJson(Json::parse(R"({
        "name": "rise", "wrapMode": "Loop",
        "curves": [{"property": "anchoredPositionY", "keys": [[0, 0], [2, 200]]}]})")),
                       "rise");
    EXPECT_FALSE(animation->Resume()) << "nothing was paused";
    ASSERT_TRUE(animation->Play("rise"));
    Step(30);  // 0.5 s
    animation->Pause();
    // A paused clip does not count as playing; isPaused is what tells it from a stopped one.
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isPaused());
    const float held = dot->anchoredPosition().y;
    EXPECT_NEAR(held, 50, 2);
    // Another half second, which would carry the dot to 100 if the clip were running.
    Step(30);
    EXPECT_FLOAT_EQ(dot->anchoredPosition().y, held) << "paused: the pose stays";
    EXPECT_NEAR(animation->Time("rise"), 0.5f, 0.02f);

    ASSERT_TRUE(animation->Resume());
    EXPECT_TRUE(animation->IsPlaying("rise"));
    // The clip goes from 0.5 s to 1 s of its 2 s, and half of 200 is 100. A restart would end near
    // 50 again.
    Step(30);
    EXPECT_NEAR(dot->anchoredPosition().y, 100, 2) << "on from where it paused";

    animation->Pause();
    animation->Stop();
    EXPECT_FALSE(animation->isPaused()) << "a stop ends the pause and rewinds";
    EXPECT_FALSE(animation->Resume());
}

TEST_F(AnimationTest, BadClipsAreReportedWithWhatIsWrong) {
    // Caught by hand and not with EXPECT_THROW, so that the message can be checked for the name of
    // the bad property.
    try {
        AnimationClip::FromJson(Json::parse(R"({"curves": [{"property": "wobble", "keys": []}]})"));
        FAIL() << "an unknown property was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("wobble"), std::string::npos);
    }
    // A key needs a time and a value; this one has only the time.
    EXPECT_THROW(
        AnimationClip::FromJson(Json::parse(R"({"curves": [{"property": "scale", "keys": [[0]]}]})")),
        FieldError);
}

TEST_F(AnimationTest, ParticlesBurstFlyFadeAndEnd) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Burst", canvas->transform(), {0, 0}, {10, 10});
    auto* effect = rt->sceneObject()->AddComponent<ParticleEffect>();
    effect->burstCount = 12;
    effect->lifetime = 0.5f;
    // Without variation all particles reach the end of their life at the same time, 0.5 s.
    effect->lifetimeVariation = 0;
    // A fixed seed keeps the burst the same from run to run.
    effect->randomSeed = 7;
    effect->SetColor({1, 1, 0, 1});
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    // The whole burst exists as soon as Play returns, before any frame.
    EXPECT_EQ(effect->particleCount(), 12);
    Step(6);
    // They left the centre: something yellow is drawn away from it.
    int yellow = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) {
            const Pixel p = FramePixel(x, y);
            // The red and green limits are low because the particles are already fading; the blue
            // limit keeps white out.
            yellow += (p.r > 100 && p.g > 100 && p.b < 50) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 0);
    // 36 frames are 0.6 s, past the 0.5 s lifetime.
    Step(30);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace UiTests
