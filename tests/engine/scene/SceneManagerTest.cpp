/*
 * Checks asynchronous scene loading: when a scene is read, when it is activated, and what happens
 * to the scenes and loads around it. The fixture replaces the scene reader with a function that
 * builds content in memory, counts its calls and throws for one chosen name. Tests request a load,
 * run frames with Step(), and compare the operation's state with the recorded events and the
 * Recorder journal. Activation can be held back, and loads activate in the order they were
 * requested.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace SceneTests {
namespace {

using Engine::LoadSceneMode;
using Engine::Ref;
using Engine::Scene;
using Engine::SceneManager;
using Engine::SceneObject;

// Scenes built in code: "Level" has one root carrying a Recorder.
class SceneManagerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The lambda captures the fixture, so it must be removed again before the fixture goes
        // away; TearDown() does this.
        SceneManager::SetSceneReader([this](const std::string& name) {
            // Counted before the throw below, so a failed read counts too.
            ++reads;
            if (name == "Missing") {
                throw std::runtime_error("Scenes/Missing.scene: no such file");
            }
            Engine::SceneContent content;
            content.name = name;
            content.path = "Scenes/" + name + ".scene";
            // Built outside a scene, so adding the recorder does not wake it. Its hooks wait until
            // the content is activated.
            auto root = SceneObject::CreateDetached(name + "Root");
            root->AddComponent<Recorder>();
            // Ownership of the root passes to the content, which is then returned to the scene
            // manager.
            content.roots.push_back(std::move(root));
            return content;
        });
        loaded = SceneManager::sceneLoaded().Connect(
            [this](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
        unloaded = SceneManager::sceneUnloaded().Connect(
            [this](Scene s) { events.push_back("unloaded " + s.name()); });
    }
    void TearDown() override {
        SceneManager::SetSceneReader(nullptr);
        SceneTest::TearDown();
    }
    int reads = 0;
    std::vector<std::string> events;
    // Held as members so that the event handlers, which write into this fixture, last for the
    // whole test.
    Engine::ScopedConnection loaded, unloaded;
};

TEST_F(SceneManagerTest, ALoadHeldBackStaysAtNinetyPercentUntilActivationIsAllowed) {
    SceneObject* keeper = SceneObject::Create("keeper");
    // Moves the object into a separate scene named "DontDestroyOnLoad", as the last check shows,
    // so replacing the active scene leaves it alone.
    Engine::DontDestroyOnLoad(keeper);
    Ref<SceneObject> old(SceneObject::Create("old"));
    // Copied now, because the scene is unloaded before its name is needed for the event check.
    const std::string oldScene = SceneManager::GetActiveScene().name();

    auto op = SceneManager::LoadSceneAsync("Level");
    // Must be set before the first frame. Without it the load could activate as soon as the
    // content is read.
    op->SetAllowSceneActivation(false);
    Engine::Task<> completion = op->Completion();
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(reads, 0);  // never read in the frame of the request
    Step();
    EXPECT_EQ(reads, 1);
    // The content is read but not activated, and progress stops at 0.9. More frames do not move
    // it, the old scene stays intact, and the new root has not woken.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(old);
    EXPECT_TRUE(Recorder::Journal().empty());

    int completedCalls = 0;
    op->completed().Connect([&](Engine::AsyncOperation&) { ++completedCalls; });
    // From here on the load may finish. Two frames are enough for the activation and the
    // completion notice.
    op->SetAllowSceneActivation(true);
    Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_TRUE(completion.IsCompletedSuccessfully());
    EXPECT_FALSE(old);
    ASSERT_NE(SceneObject::FindByName("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    // The separate scene that holds "keeper" is not part of this count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The old scene is gone before the new one is announced, so a handler for the load event sees
    // just the new state.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded " + oldScene, "loaded Level"}));
    EXPECT_EQ(Recorder::Journal().front(), "LevelRoot.Awake");
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
}

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    Ref<SceneObject> old(SceneObject::Create("old"));
    const Scene first = SceneManager::GetActiveScene();
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    // One frame covers both the read and the activation when nothing holds the load back.
    Step();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    EXPECT_TRUE(old);
    Scene extra = op->scene();
    EXPECT_EQ(extra.rootCount(), 1u);
    EXPECT_EQ(extra.path(), "Scenes/Extra.scene");

    auto unload = SceneManager::UnloadSceneAsync(extra);
    Step();
    EXPECT_TRUE(unload->succeeded());
    // The handle can still be asked after the unload, and it reports that its scene is gone.
    EXPECT_FALSE(extra.isLoaded());
    EXPECT_TRUE(old);
    // A lookup that finds nothing returns a default Scene, not an error.
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), Scene());
}

TEST_F(SceneManagerTest, ALoadThatFailsCompletesWithItsErrorAndAFailedTask) {
    auto op = SceneManager::LoadSceneAsync("Missing");
    Engine::Task<> completion = op->Completion();
    // The reader's exception does not leave Step(). It ends up as the operation's error text and
    // as a faulted task.
    Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(op->error().find("Scenes/Missing.scene"), std::string::npos) << op->error();
    EXPECT_TRUE(completion.IsFaulted());
    // No unload event either: a failed load must leave the current scene in place, although this
    // mode would normally replace it.
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneManagerTest, AHeldLoadHoldsBackTheLoadsRequestedAfterIt) {
    auto first = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    auto second = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    Step(3);
    EXPECT_FALSE(second->isDone());
    // The second scene has been read and is allowed to activate, but it waits behind the first so
    // that the request order is kept. Releasing the first lets both activate in the same frame.
    EXPECT_FLOAT_EQ(second->progress(), 0.9f);
    first->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded A", "loaded B"}));
}

TEST_F(SceneManagerTest, AnAbandonedHeldLoadEndsWithoutActivatingAndReleasesTheLoadsBehindIt) {
    auto held = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    Engine::Task<> heldCompletion = held->Completion();
    auto behind = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    Step(2);
    ASSERT_FALSE(behind->isDone());

    // Takes effect at once, without a frame in between. The operation ends with an error, so code
    // waiting for it is not left hanging.
    EXPECT_TRUE(SceneManager::AbandonLoad(held));
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->error(), "abandoned");
    EXPECT_FALSE(SceneManager::AbandonLoad(held)) << "it is no longer pending";
    // With the held load out of the queue, the next frame activates the one behind it.
    Step();
    EXPECT_TRUE(behind->succeeded());
    EXPECT_TRUE(heldCompletion.IsFaulted());
    (void)heldCompletion.Exception();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded B"}));
    EXPECT_EQ(SceneManager::GetSceneByName("A"), Scene());
    EXPECT_TRUE(Recorder::Journal().size() >= 1u);
    // Had the abandoned content been activated, ARoot.Awake would stand here, because A was
    // requested first.
    EXPECT_EQ(Recorder::Journal().front(), "BRoot.Awake")
        << "the abandoned scene's objects never came to life";
    EXPECT_FALSE(SceneManager::AbandonLoad(behind)) << "an activated load cannot be abandoned";
}

}  // namespace
}  // namespace SceneTests
