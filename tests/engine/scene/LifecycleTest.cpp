/*
 * Checks the order and timing of component hooks, and what happens to scene objects that are
 * created, switched off, moved, destroyed or looked up. The tests build small trees, attach
 * Recorder components that write their hook calls into one shared journal, run frames with Step()
 * and compare the journal with an expected list. The order of entries is what is being tested, so
 * reordering the Create calls can change the result. Clearing the journal after a first frame
 * drops the wake-up entries and leaves just the frame of interest.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace SceneTests {
namespace {

using Engine::SceneObject;
using Journal = std::vector<std::string>;

class LifecycleTest : public SceneTest {
protected:
    // Bound to the static vector inside Recorder. SetUp() empties that vector in place, so the
    // reference stays valid for the whole test.
    Journal& journal = Recorder::Journal();
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceAndStartRunsBeforeTheFirstUpdate) {
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>();
    // No frame has run yet, so both hooks must have been called from inside AddComponent.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesOnlyWhenActivatedAndAwakeRunsOnce) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    // The child's own flag is on; it is inactive just because its parent is. That is enough to
    // hold back Awake.
    SceneObject* child = SceneObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // The second activation adds OnEnable but no second Awake. Start is absent because no frame
    // has run since the child woke up.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
    Step();
    EXPECT_EQ(journal.back(), "child.LateUpdate");
}

TEST_F(LifecycleTest, DeactivatingAParentStopsTheUpdatesOfItsSubtree) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->transform());
    SceneObject* grandchild = SceneObject::Create("grandchild", child->transform());
    grandchild->AddComponent<Recorder>();
    Step();
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"grandchild.OnDisable"}));
    // The parent's change leaves the grandchild's own flag alone; the inherited state is what
    // turns false. This lets a subtree come back as it was when the parent is activated again.
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    Step(3);
    EXPECT_EQ(journal, (Journal{"grandchild.OnDisable"}));
}

TEST_F(LifecycleTest, ADisabledBehaviourIsAwakenedButNeverEnabledOrUpdated) {
    SceneObject* a = SceneObject::Create("a");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // Must happen while the object is still inactive. Once the object is active, AddComponent
    // would already have run OnEnable.
    r->SetEnabled(false);
    a->SetActive(true);
    Step(2);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));

    // Awake is not repeated here. Start was held back through the two earlier frames and runs in
    // the first frame after enabling, just ahead of Update.
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
    SceneObject* spawner = SceneObject::Create("spawner");
    auto* r = spawner->AddComponent<Recorder>();
    r->onUpdate = [](Recorder& self) {
        // Without this reset the second Step() would spawn another object and add entries to the
        // journal. The running handler survives it because Recorder::Update calls a copy.
        self.onUpdate = nullptr;
        SceneObject::Create("spawned")->AddComponent<Recorder>();
    };
    Step();
    // The spawned object wakes inside the spawner's Update, between that hook and
    // spawner.LateUpdate. It gets neither Update nor LateUpdate in this frame, since its Start has
    // not run.
    EXPECT_EQ(journal, (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                                "spawned.Awake", "spawned.OnEnable", "spawner.LateUpdate"}));
    journal.clear();
    Step();
    // The frame runs phase by phase: the pending Start first, then Update on both objects, then
    // LateUpdate on both, with the older object first in each phase.
    EXPECT_EQ(journal, (Journal{"spawned.Start", "spawner.Update", "spawned.Update", "spawner.LateUpdate",
                                "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectDestroyedDuringUpdateStopsAtOnceAndIsTornDownAtTheEndOfTheFrame) {
    SceneObject* killer = SceneObject::Create("killer");
    SceneObject* victim = SceneObject::Create("victim");
    SceneObject* victimChild = SceneObject::Create("victimChild", victim->transform());
    auto* k = killer->AddComponent<Recorder>();
    victim->AddComponent<Recorder>();
    victimChild->AddComponent<Recorder>();
    Step();
    journal.clear();

    // These references turn false once their target is gone, so they can be tested after teardown,
    // when the raw pointers must no longer be used.
    Engine::Ref<SceneObject> victimRef(victim);
    Engine::Ref<Recorder> childRecorder(victimChild->GetComponent<Recorder>());
    bool aliveDuringFrame = false;
    k->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Engine::Destroy(victim);
        // Read inside the handler, right after Destroy: the object is already marked, yet the
        // reference still holds, because teardown waits for the end of the frame.
        aliveDuringFrame = static_cast<bool>(victimRef) && victim->IsBeingDestroyed();
    };
    Step();
    EXPECT_TRUE(aliveDuringFrame);
    // The killer was created first, so its Update runs before the victims' turn and neither of
    // them updates. Teardown makes two passes over the subtree, parent before child: OnDisable on
    // both objects, then OnDestroy on both.
    EXPECT_EQ(journal, (Journal{"killer.Update", "killer.LateUpdate", "victim.OnDisable",
                                "victimChild.OnDisable", "victim.OnDestroy", "victimChild.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(victimRef.IsDestroyed());
}

TEST_F(LifecycleTest, TreeChangesDuringTheUpdateWalkTakeEffectAtOnceAndSafely) {
    // Creation order is the walk order the test relies on: first, self, later, moved. The handler
    // on "first" can thus change objects that the walk has not reached yet.
    SceneObject* first = SceneObject::Create("first");
    SceneObject* self = SceneObject::Create("self");
    SceneObject* later = SceneObject::Create("later");
    SceneObject* moved = SceneObject::Create("moved");
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    auto* f = first->AddComponent<Recorder>();
    auto* s = self->AddComponent<Recorder>();
    later->AddComponent<Recorder>();
    moved->AddComponent<Recorder>();
    Step();
    journal.clear();

    // Recorder::Update works on a local copy of this handler and touches no member after the call,
    // so the recorder may be destroyed from inside its own hook.
    s->onUpdate = [](Recorder& r) { Engine::DestroyImmediate(r.sceneObject()); };  // frees itself mid-walk

    f->onUpdate = [&](Recorder& r) {
        r.onUpdate = nullptr;
        Engine::DestroyImmediate(later);                         // later in the walk: skipped from now on
        moved->SetParent(hidden);                                // moved under an inactive parent: disabled
        SceneObject::Create("fresh")->AddComponent<Recorder>();  // starts next frame
    };
    Step();
    // The effects of the first handler appear in the order it made them, all before self.Update.
    // Neither "later" nor "moved" has an Update entry, and "fresh" has no Start yet. The only
    // LateUpdate left is that of "first".
    EXPECT_EQ(journal, (Journal{"first.Update", "later.OnDisable", "later.OnDestroy", "moved.OnDisable",
                                "fresh.Awake", "fresh.OnEnable", "self.Update", "self.OnDisable",
                                "self.OnDestroy", "first.LateUpdate"}));
    EXPECT_EQ(SceneObject::FindByName("self"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndSiblingsRunning) {
    SceneObject* a = SceneObject::Create("a");
    auto* first = a->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    Step();
    journal.clear();
    // Called between frames, so the component is marked at once and torn down at the end of the
    // next frame.
    Engine::Destroy(first);
    Step();
    // Both recorders write the same "a." prefix, so the counts tell them apart: one Update and one
    // LateUpdate from the survivor, then OnDisable and OnDestroy from the destroyed one.
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWereAwake) {
    SceneObject* sleeping = SceneObject::Create("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>();
    // The object was inactive before the recorder was added, so Awake never ran. OnDestroy pairs
    // with Awake, and the journal stays empty even though the component is destroyed.
    Engine::DestroyImmediate(sleeping);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, TheDestroyTokenIsCancelledWhenTheComponentIsDestroyed) {
    SceneObject* a = SceneObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    // Both tokens are taken before the destruction and kept in locals, so they can still be asked
    // after the component and its object are gone.
    Engine::CancellationToken componentToken = r->DestroyToken();
    Engine::CancellationToken objectToken = a->DestroyToken();
    bool sawCancelInOnDestroy = false;
    r->onDestroy = [&](Recorder& self) {
        // The token is cancelled before OnDestroy runs, so cleanup code in that hook already sees
        // the request.
        sawCancelInOnDestroy = self.DestroyToken().IsCancellationRequested();
    };
    EXPECT_FALSE(componentToken.IsCancellationRequested());
    Engine::Destroy(a);
    EXPECT_FALSE(componentToken.IsCancellationRequested());  // deferred to the end of the frame
    Step();
    EXPECT_TRUE(componentToken.IsCancellationRequested());
    EXPECT_TRUE(objectToken.IsCancellationRequested());
    EXPECT_TRUE(sawCancelInOnDestroy);
}

TEST_F(LifecycleTest, AnOnDestroyThatDestroysItsParentAtOnceDoesNotFreeTheTreeUnderItsFeet) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Engine::Ref<SceneObject> parentRef(parent);
    // Destroying the child runs this hook, which destroys the parent that contains the child while
    // the outer call is still at work. The inner call must not free objects that the outer one
    // still uses. The handler captures its own copy of the reference.
    r->onDestroy = [parentRef](Recorder&) { Engine::DestroyImmediate(parentRef.Get()); };
    Engine::DestroyImmediate(child);
    EXPECT_FALSE(parentRef);
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // "bad" is created before "good", so its Update throws first. If the exception left the walk,
    // "good" would never reach its LateUpdate, which is what the check below looks for.
    SceneObject::Create("bad")->AddComponent<Thrower>();
    SceneObject::Create("good")->AddComponent<Recorder>();
    Step();
    EXPECT_EQ(journal.back(), "good.LateUpdate");
}

TEST_F(LifecycleTest, ComponentLookupsWalkTheTreeAndHonourActiveFlags) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* off = SceneObject::Create("off", root->transform());
    off->SetActive(false);
    SceneObject* deep = SceneObject::Create("deep", off->transform());
    auto* hidden = deep->AddComponent<Recorder>();
    // The recorder sits below an inactive object, so the default search skips it. Passing true
    // includes inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The upward search begins at the object itself, so it returns the transform of "deep" and not
    // that of "off".
    EXPECT_EQ(deep->GetComponentInParent<Engine::Transform>(true), deep->transform());
    // Unlike the component search, a path lookup goes through inactive objects without a flag.
    // PathFrom gives the matching path, which leaves out the starting object's own name.
    EXPECT_EQ(root->Find("off/deep"), deep);
    EXPECT_EQ(root->Find("off/missing"), nullptr);
    EXPECT_EQ(deep->PathFrom(root), "off/deep");
    EXPECT_EQ(SceneObject::FindByName("deep"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(SceneObject::FindByName("root"), root);
}

TEST_F(LifecycleTest, FindWithTagGivesTheFirstActiveTaggedObjectDepthFirst) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* off = SceneObject::Create("off", root->transform());
    off->SetTag("Canvas");
    off->SetActive(false);
    SceneObject* first = SceneObject::Create("first", root->transform());
    SceneObject* inner = SceneObject::Create("inner", first->transform());
    inner->SetTag("Canvas");
    // Created without a parent, so it is a second root and comes after the whole tree of "root" in
    // the search.
    SceneObject* second = SceneObject::Create("second");
    second->SetTag("Canvas");
    // The walk goes root, off, first, inner, second. It passes over "off" and reaches "inner" two
    // levels down before it gets to the next root.
    EXPECT_EQ(SceneObject::FindWithTag("Canvas"), inner);  // the inactive one is skipped
    inner->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("Canvas"), second);
    EXPECT_EQ(SceneObject::FindWithTag("Missing"), nullptr);
}

}  // namespace
}  // namespace SceneTests
