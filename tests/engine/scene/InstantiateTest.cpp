/*
 * Checks copying of scene objects, together with the references and parent links that copying
 * relies on. A test builds a small tree, fills in components, calls Instantiate and compares the
 * copy with the original: references to objects within the copied tree must lead to their copies,
 * and references to objects elsewhere must stay as they are. Component fields are copied through
 * the registry, so the fixture registers the test component before each test. The other tests
 * cover references after destruction, the order of siblings and the notices sent when an object
 * moves.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace SceneTests {
namespace {

using Engine::Ref;
using Engine::SceneObject;

enum class Mood { Calm, Angry };

// Holds one field for each kind of value a copy has to carry: number, enum, text, references to
// objects and to a component, a list of references and a list of plain values.
class Linker : public Engine::Behaviour {
public:
    int value = 0;
    Mood mood = Mood::Calm;
    std::string label;
    Ref<SceneObject> inside;
    Ref<Linker> peer;
    Ref<SceneObject> outside;
    std::vector<Ref<SceneObject>> list;
    std::vector<Engine::Vector2> points;
    // Left out of the registered fields, so it is not carried over by copying. On a copy it is
    // true only if Awake ran after value had been filled in.
    bool awakeSawFields = false;

protected:
    void Awake() override { awakeSawFields = value != 0; }
};

class InstantiateTest : public SceneTest {
protected:
    // The base fixture is set up first. The names and members listed here are the ones whose
    // values the tests expect to find in a copy.
    void SetUp() override {
        SceneTest::SetUp();
        auto& registry = Engine::ComponentRegistry::Instance();
        registry.RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        registry.Register<Linker>("Tests.Linker")
            .Field("value", &Linker::value)
            .Field("mood", &Linker::mood)
            .Field("label", &Linker::label)
            .Field("inside", &Linker::inside)
            .Field("peer", &Linker::peer)
            .Field("outside", &Linker::outside)
            .Field("list", &Linker::list)
            .Field("points", &Linker::points);
    }
};

TEST_F(InstantiateTest, TheCopyPointsIntoItselfAndKeepsReferencesToTheOutside) {
    SceneObject* external = SceneObject::Create("external");
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", root->transform());
    SceneObject* grandchild = SceneObject::Create("grandchild", child->transform());
    // The inactive grandchild checks two things: the copy keeps the inactive state, and Find still
    // reaches the object by its path.
    grandchild->SetActive(false);
    grandchild->SetTag("Special");
    child->transform()->SetLocalPosition({5, 6, 0});
    auto* rootLinker = root->AddComponent<Linker>();
    auto* childLinker = child->AddComponent<Linker>();
    rootLinker->value = 42;
    rootLinker->mood = Mood::Angry;
    rootLinker->label = "hello";
    rootLinker->inside = grandchild;
    rootLinker->peer = childLinker;
    rootLinker->outside = external;
    // Mixes an inner object, an outer one and an empty entry. The copy must change only the first
    // and keep the empty entry in its place, so that the length stays 3.
    rootLinker->list = {child, external, nullptr};
    rootLinker->points = {{1, 2}, {3, 4}};
    childLinker->SetEnabled(false);
    // The two components now refer to each other. Whichever is copied first refers to one that has
    // no copy yet, so the references can only be settled once both copies exist.
    childLinker->peer = rootLinker;

    SceneObject* copy = Engine::Instantiate(root);
    // Later lines use the copy and the objects found in it, so these checks must stop the test
    // rather than let a null pointer be followed.
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    SceneObject* copyChild = copy->Find("child");
    SceneObject* copyGrandchild = copy->Find("child/grandchild");
    ASSERT_NE(copyChild, nullptr);
    ASSERT_NE(copyGrandchild, nullptr);
    EXPECT_NE(copyChild, child);
    EXPECT_FALSE(copyGrandchild->activeSelf());
    EXPECT_EQ(copyGrandchild->tag(), "Special");
    EXPECT_EQ(copyChild->transform()->localPosition(), (Engine::Vector3{5, 6, 0}));

    auto* copyLinker = copy->GetComponent<Linker>();
    auto* copyChildLinker = copyChild->GetComponent<Linker>();
    ASSERT_NE(copyLinker, nullptr);
    ASSERT_NE(copyChildLinker, nullptr);
    EXPECT_EQ(copyLinker->value, 42);
    EXPECT_EQ(copyLinker->mood, Mood::Angry);
    EXPECT_EQ(copyLinker->label, "hello");
    EXPECT_TRUE(copyLinker->awakeSawFields);  // fields are in place before Awake
    // The reference led to the original grandchild and must now lead to the copied one, as must
    // the two peers below with each other.
    EXPECT_EQ(copyLinker->inside.Get(), copyGrandchild);
    EXPECT_EQ(copyLinker->peer.Get(), copyChildLinker);
    EXPECT_EQ(copyChildLinker->peer.Get(), copyLinker);
    EXPECT_EQ(copyLinker->outside.Get(), external);
    ASSERT_EQ(copyLinker->list.size(), 3u);
    EXPECT_EQ(copyLinker->list[0].Get(), copyChild);
    EXPECT_EQ(copyLinker->list[1].Get(), external);
    EXPECT_EQ(copyLinker->list[2].Get(), nullptr);
    EXPECT_EQ(copyLinker->points, rootLinker->points);
    EXPECT_FALSE(copyChildLinker->enabled());

    // The original is untouched and independent of the copy.
    Engine::DestroyImmediate(copy);
    // A reference reads empty once its target is destroyed. Had the original been redirected to
    // the copy's objects, these would now read null.
    EXPECT_EQ(rootLinker->inside.Get(), grandchild);
    EXPECT_EQ(rootLinker->peer.Get(), childLinker);
}

TEST_F(InstantiateTest, TheCopyGoesUnderTheGivenParentWithItsLocalPlacement) {
    SceneObject* original = SceneObject::Create("icon");
    original->transform()->SetLocalPosition({10, 0, 0});
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 100, 0});
    // By default the copy keeps its local position, so it ends up at the parent's place plus its
    // own: 100 + 10 = 110 across and 100 + 0 = 100 in height.
    SceneObject* local = Engine::Instantiate(original, parent->transform());
    EXPECT_EQ(local->parent(), parent);
    EXPECT_EQ(local->transform()->position(), (Engine::Vector3{110, 100, 0}));
    // With true the world position is kept instead. Under a parent at (100, 100, 0) that makes the
    // local position (-90, -100, 0).
    SceneObject* world = Engine::Instantiate(original, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), (Engine::Vector3{10, 0, 0}));
}

TEST_F(InstantiateTest, InstantiatingAComponentReturnsTheCopysMatchingComponent) {
    SceneObject* original = SceneObject::Create("o");
    original->AddComponent<Linker>();
    // With two components of the same type on one object, the type alone cannot tell which copy to
    // return. The value 7 marks the second, while the first keeps 0.
    auto* second = original->AddComponent<Linker>();
    second->value = 7;
    Linker* copied = Engine::Instantiate(second);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, second);
    EXPECT_EQ(copied->value, 7);
}

TEST_F(InstantiateTest, RefsReadEmptyOnceTheirTargetIsDestroyed) {
    SceneObject* o = SceneObject::Create("o");
    auto* linker = o->AddComponent<Linker>();
    Ref<SceneObject> objectRef(o);
    Ref<Linker> componentRef(linker);
    // A reference to a derived component converts to one of the base type and follows the same
    // target, so it empties along with the others.
    Ref<Engine::Component> baseRef = componentRef;
    Ref<Linker> never;
    EXPECT_TRUE(objectRef);
    EXPECT_EQ(baseRef.Get(), linker);
    Engine::DestroyImmediate(o);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(baseRef.Get(), nullptr);
    // Both references read null, yet only one of them ever had a target; IsDestroyed tells the two
    // cases apart.
    EXPECT_TRUE(componentRef.IsDestroyed());
    EXPECT_FALSE(never.IsDestroyed());
}

TEST_F(InstantiateTest, ReparentingRefusesCyclesAndMovesSiblingsInOrder) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a->transform());
    // b is a child of a, so putting a under b would close a loop. The call returns false and
    // leaves a without a parent.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_EQ(a->parent(), nullptr);
    SceneObject* c = SceneObject::Create("c", a->transform());
    SceneObject* d = SceneObject::Create("d", a->transform());
    // The order b, c, d becomes d, b, c: the others keep their order and move up by one, which
    // puts c at index 2.
    d->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), d);
    EXPECT_EQ(a->GetChild(1), b);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // An index past the end is limited to the last place, so the order becomes d, c, b.
    b->SetSiblingIndex(99);
    EXPECT_EQ(a->GetChild(2), b);
}

TEST_F(InstantiateTest, EveryObjectOfAMovedSubtreeHearsOfItsNewParentAndTheOldParentOfItsLostChild) {
    // Counts the two kinds of notice separately, so a test can see which objects were told and how
    // often.
    struct Listener : Engine::Component {
        int parentChanges = 0;
        int childChanges = 0;
        void OnTransformParentChanged() override { ++parentChanges; }
        void OnTransformChildrenChanged() override { ++childChanges; }
    };
    SceneObject* oldParent = SceneObject::Create("old");
    SceneObject* moved = SceneObject::Create("moved", oldParent->transform());
    SceneObject* deep = SceneObject::Create("deep", moved->transform());
    SceneObject* newParent = SceneObject::Create("new");
    // The listeners are added after the tree is built, so parenting during Create is not counted
    // and each counter shows the effect of the one move below.
    auto* oldListener = oldParent->AddComponent<Listener>();
    auto* newListener = newParent->AddComponent<Listener>();
    auto* movedListener = moved->AddComponent<Listener>();
    auto* deepListener = deep->AddComponent<Listener>();
    moved->SetParent(newParent);
    EXPECT_EQ(movedListener->parentChanges, 1);
    // deep keeps its direct parent, but its chain of ancestors has changed, so it is told as well.
    EXPECT_EQ(deepListener->parentChanges, 1);
    EXPECT_EQ(oldListener->childChanges, 1);
    EXPECT_EQ(newListener->childChanges, 1);
    // The new parent gained a child but did not move itself, so it gets only the notice about its
    // children.
    EXPECT_EQ(newListener->parentChanges, 0);
}

}  // namespace
}  // namespace SceneTests
