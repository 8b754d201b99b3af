/*
 * Exercises both lifetimes of a MonoSingleton through two small components that count their hook
 * calls. Counter has the default scope: it is made on first use, outlives scene loads and, once
 * destroyed, stays gone for the run. ScenePart has the Scene scope: it must be placed by hand,
 * goes with its scene and leaves room for a successor. The counts are static, so they are shared
 * by the tests of the process and have to be cleared before a test compares them.
 */
#include "game/OrlinFramework/MonoSingleton.hpp"

#include <gtest/gtest.h>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "tests/support/TestWorld.hpp"

namespace GameTests {

class Counter final : public OrlinFramework::MonoSingleton<Counter> {
public:
    static inline int started = 0;
    static inline int destroyed = 0;

protected:
    void OnSingletonAwake() override { ++started; }
    void OnSingletonDestory() override { ++destroyed; }
};

// One that lives with the scene that brought it.
class ScenePart final
    : public OrlinFramework::MonoSingleton<ScenePart, OrlinFramework::SingletonScope::Scene> {
public:
    static inline int destroyed = 0;

protected:
    void OnSingletonDestory() override { ++destroyed; }
};

}  // namespace GameTests

namespace {

using GameTests::Counter;
using GameTests::ScenePart;

class MonoSingletonTest : public ::testing::Test {
protected:
    // Static counts carry over from one test to the next, so they are zeroed here; without this,
    // started == 1 would hold for just the first test that makes a Counter. ScenePart's count is
    // cleared by the test that uses it.
    void SetUp() override {
        Counter::started = 0;
        Counter::destroyed = 0;
    }
    TestSupport::TestWorld world;
};

TEST_F(MonoSingletonTest, TheFirstUseCreatesANamedObjectThatSurvivesSceneLoads) {
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->sceneObject()->name(), "(singleton) GameTests.Counter");
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(Counter::started, 1);
    world.LoadScene("GameScene");
    EXPECT_EQ(Counter::Instance(), counter);
    EXPECT_EQ(Counter::destroyed, 0);
}

TEST_F(MonoSingletonTest, AComponentAlreadyInASceneIsTakenAndKept) {
    Engine::SceneObject* placed = Engine::SceneObject::Create("Placed");
    Counter* counter = placed->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), counter);
    // Finding no object under the generated name shows that Instance() took over the placed
    // component and made nothing beside it.
    EXPECT_EQ(Engine::SceneObject::FindByName("(singleton) GameTests.Counter"), nullptr);
    world.LoadScene("GameScene");
    EXPECT_EQ(Counter::Instance(), counter);
}

TEST_F(MonoSingletonTest, InstanceIsNoneForTheRestOfTheRunOnceTheInstanceIsDestroyed) {
    Counter* counter = Counter::Instance();
    ASSERT_NE(counter, nullptr);
    Engine::Destroy(counter->sceneObject());
    // The hook's count is read after a frame has run, which gives the requested destruction time
    // to happen.
    world.RunFrames(1);
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::Existing(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Counter>(), nullptr) << "no new instance was made";

    // A component added by hand does not revive the singleton either: after one frame it is gone
    // and Instance() still gives null.
    Engine::SceneObject::Create("Late")->AddComponent<Counter>();
    world.RunFrames(1);
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Counter>(), nullptr) << "a late one is removed";
}

TEST_F(MonoSingletonTest, ASecondComponentIsRemovedWithoutEndingTheSingleton) {
    Counter* counter = Counter::Instance();
    Counter* second = Engine::SceneObject::Create("Second")->AddComponent<Counter>();
    // The duplicate is switched off as soon as it is added, but it is still there to be asked; its
    // removal is checked after the next frame.
    EXPECT_FALSE(second->enabled());
    world.RunFrames(1);
    EXPECT_EQ(Engine::FindObjectsOfType<Counter>().size(), 1u);
    EXPECT_EQ(Counter::Instance(), counter);
    // The duplicate triggers neither hook: started stays at the 1 of the first Counter, and
    // removing the duplicate does not count as the end of the singleton.
    EXPECT_EQ(Counter::started, 1);
    EXPECT_EQ(Counter::destroyed, 0);
    EXPECT_TRUE(world.LoggedContaining(Engine::LogType::Warning, "A second GameTests.Counter on 'Second'"));
}

TEST_F(MonoSingletonTest, ASceneBoundSingletonIsNeverMadeGoesWithItsSceneAndIsFollowedByTheNextOne) {
    ScenePart::destroyed = 0;
    world.LoadScene("GameScene");
    EXPECT_EQ(ScenePart::Instance(), nullptr) << "none is made on demand";
    EXPECT_EQ(Engine::SceneObject::FindByName("(singleton) GameTests.ScenePart"), nullptr);

    Engine::SceneObject* first = Engine::SceneObject::Create("First");
    ScenePart* part = first->AddComponent<ScenePart>();
    EXPECT_EQ(ScenePart::Instance(), part);
    EXPECT_EQ(first->scene().name(), "GameScene") << "it stays in its scene";

    // Loading a scene of the same name still replaces the loaded one, so First and its part go
    // with it.
    world.LoadScene("GameScene");
    EXPECT_EQ(ScenePart::destroyed, 1);
    EXPECT_EQ(ScenePart::Existing(), nullptr);
    ScenePart* next = Engine::SceneObject::Create("Next")->AddComponent<ScenePart>();
    EXPECT_EQ(ScenePart::Instance(), next) << "the next scene's one takes over";
    EXPECT_TRUE(next->enabled()) << "it is not taken for a duplicate";
}

}  // namespace
