/*
 * Checks that assets load by address, that reference counts follow each load and release, and that
 * failures end in an empty result plus a log line. The fixture writes a Card template and the text
 * it depends on into a temporary asset folder, and the tests then start loads that stay pending
 * until Await steps the frame loop. Every successful load or instantiation is owed one release,
 * and the counts show when a template and its dependencies may go. Labels, custom loaders and the
 * immediate Resources path run on the same folder.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/assets/Template.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/engine/assets/AssetTestSupport.hpp"

namespace AssetTests {
namespace {

using Engine::Addressables;
using Engine::Template;
using Engine::TextAsset;

class AddressablesTest : public AssetTest {
protected:
    // The base SetUp has to run first: it creates the folder that Write fills and registers
    // Tests.Widget, which the Card template names.
    void SetUp() override {
        AssetTest::SetUp();
        Write("Assets/AddressablesAssets/Common/notes.txt", "remember");
        WriteTemplate("Common/Prefab/Card", R"({"name": "Card", "components": [
            {"type": "Tests.Widget", "count": 7, "notes": "Common/notes.txt"}]})");
    }
    // The full form of the address. Tests also pass the short form "Common/Prefab/Card.prefab",
    // and both must lead to the same entry.
    static constexpr const char* kCard = "Assets/AddressablesAssets/Common/Prefab/Card.prefab";
};

TEST_F(AddressablesTest, ALoadCompletesInALaterFrameWithTheTemplateAndItsDependencies) {
    std::shared_ptr<Template> viaCallback;
    auto task =
        Addressables::LoadAssetAsync<Template>(kCard, [&](std::shared_ptr<Template> t) { viaCallback = t; });
    // No frame has been stepped yet, so the load must still be pending even though its file is
    // already on disk.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(Addressables::PendingCount(), 1u);
    std::shared_ptr<Template> card = Await(task);
    ASSERT_NE(card, nullptr);
    // The callback and the task hand out the same object, and together they count as one load,
    // which is why the reference count below is 1 and not 2.
    EXPECT_EQ(viaCallback, card);
    EXPECT_EQ(card->name(), "Card");
    auto* widget = card->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->count, 7);
    ASSERT_NE(widget->notes, nullptr);
    EXPECT_EQ(widget->notes->text, "remember");
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 1);
    EXPECT_EQ(Addressables::ReferenceCount("Common/notes.txt"), 1);  // held by the template
    // The reverse lookup goes from the raw template pointer back to its full address.
    EXPECT_EQ(Addressables::AddressOf(card.get()), kCard);
}

TEST_F(AddressablesTest, LoadsShareOneEntryAndTheLastReleaseFreesTheTemplate) {
    // Declared outside the block so that the pointers outlive the two tasks, which would otherwise
    // keep the template alive past the releases below.
    std::shared_ptr<Template> a, b;
    {
        auto first = Addressables::LoadAssetAsync<Template>("Common/Prefab/Card.prefab");
        auto second = Addressables::LoadAssetAsync<Template>(kCard);
        a = Await(first);
        b = Await(second);
    }  // a finished task keeps its result: let it go
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // The count follows loads, not distinct objects: a and b are one template, yet two loads make
    // 2, and each needs its own Release.
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 2);

    // Weak pointers observe the template and its notes without owning them, so they can show when
    // the last owner is gone.
    std::weak_ptr<Template> watch = a;
    auto* widget = a->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    std::weak_ptr<TextAsset> notes = widget->notes;
    EXPECT_TRUE(Addressables::Release(a));
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 1);
    // Release gives back the counted reference, but this shared pointer still owns the template.
    // Without the reset, the expiry checks below would fail.
    a.reset();
    EXPECT_TRUE(Addressables::Release(b));
    b.reset();
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 0);
    // The template held the only reference to the notes, so the last release of the template takes
    // the dependency's count from 1 to 0 as well.
    EXPECT_EQ(Addressables::ReferenceCount("Common/notes.txt"), 0);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(notes.expired());
    EXPECT_FALSE(Addressables::Release(watch.lock()));  // nothing left to give back
}

TEST_F(AddressablesTest, AMissingOrUnsafeAddressCompletesEmptyAndSaysWhy) {
    bool called = false;
    // The callback runs for a failed load too, with a null pointer. The flag turns true only if it
    // was called and got null.
    auto missing = Addressables::LoadAssetAsync<Template>("Common/Prefab/Nope.prefab",
                                                          [&](std::shared_ptr<Template> t) { called = !t; });
    // The first ".." cancels "Assets" and the second climbs above the asset root, so the address
    // is refused instead of being read.
    auto escaping = Addressables::LoadAssetAsync<TextAsset>("Assets/../../etc/passwd");
    EXPECT_EQ(Await(missing), nullptr);
    EXPECT_EQ(Await(escaping), nullptr);
    EXPECT_TRUE(called);
    // The log names the full address although the load was asked for with the short one.
    EXPECT_TRUE(Logged("Assets/AddressablesAssets/Common/Prefab/Nope.prefab"));
    EXPECT_TRUE(Logged("refused"));
    // A failed load leaves no reference behind, so the caller has nothing to release.
    EXPECT_EQ(Addressables::ReferenceCount("Common/Prefab/Nope.prefab"), 0);
}

TEST_F(AddressablesTest, ABrokenTemplateCompletesEmptyAndLogsTheFileAndTheUnknownType) {
    // The misspelled component type sits in a child, so the message has to carry the object path
    // Bad/Icon and not just the root name. Components are counted from one: the first is #1.
    WriteTemplate("Common/Prefab/Bad", R"({"name": "Bad", "children": [{"name": "Icon",
        "components": [{"type": "Imgae"}]}]})");
    auto task = Addressables::LoadAssetAsync<Template>("Common/Prefab/Bad.prefab");
    EXPECT_EQ(Await(task), nullptr);
    EXPECT_TRUE(
        Logged("Assets/AddressablesAssets/Common/Prefab/Bad.prefab: Bad/Icon: component #1: unknown "
               "component type 'Imgae'"));
}

TEST_F(AddressablesTest, InstantiateAsyncPlacesALiveCopyAndReleaseInstanceGivesTheReferenceBack) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("parent");
    auto task = Addressables::InstantiateAsync(kCard, parent->transform());
    // The result is a Ref, not a shared pointer: it turns empty once the object is destroyed,
    // which the end of the test relies on.
    Engine::Ref<Engine::SceneObject> instance = Await(task);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->parent(), parent);
    EXPECT_TRUE(instance->activeInHierarchy());
    auto* widget = instance->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->count, 7);
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 1);

    EXPECT_TRUE(Addressables::ReleaseInstance(instance.Get()));
    // The reference is given back at once, before the instance itself is seen to be gone, which is
    // checked only after the next frame.
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 0);
    Step();
    EXPECT_FALSE(instance);
    // The parent was made with Create and not by InstantiateAsync, so there is no reference to
    // give back and the call reports false.
    EXPECT_FALSE(Addressables::ReleaseInstance(parent));
}

TEST_F(AddressablesTest, InstantiateAsyncUnderAParentDestroyedMeanwhileGivesNothing) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("parent");
    auto task = Addressables::InstantiateAsync(kCard, parent->transform());
    // The parent goes before any frame is stepped, while the load is still pending. The finished
    // load then has nowhere to put a copy, and its reference must not stay counted.
    Engine::DestroyImmediate(parent);
    EXPECT_FALSE(Await(task));
    EXPECT_EQ(Addressables::ReferenceCount(kCard), 0);
}

TEST_F(AddressablesTest, LabelsListAddressesAndLoadEveryAssetUnderThem) {
    Write("Assets/AddressablesAssets/Cfg/a.json", "{\"a\": 1}");
    Write("Assets/AddressablesAssets/Cfg/b.json", "{\"b\": 2}");
    // The label mixes short and full addresses and includes one file that was never written.
    // labels.json lies at the asset root itself, not under Assets.
    Write("labels.json", R"({"labels": {"config": ["Cfg/a.json", "Assets/AddressablesAssets/Cfg/b.json",
        "Cfg/gone.json"]}})");
    auto locations = Addressables::LoadResourceLocationsAsync("config");
    // Locations come back in label order and in full form, and existence is not checked: gone.json
    // is listed although no such file exists.
    EXPECT_EQ(Await(locations), (std::vector<std::string>{"Assets/AddressablesAssets/Cfg/a.json",
                                                          "Assets/AddressablesAssets/Cfg/b.json",
                                                          "Assets/AddressablesAssets/Cfg/gone.json"}));
    auto unknown = Addressables::LoadResourceLocationsAsync("nothing");
    EXPECT_TRUE(Await(unknown).empty());

    std::vector<std::string> seen;
    // Of the three addresses, two load, and the missing one is left out of the result. The
    // callback dereferences its argument, so it depends on not being called for the failed asset.
    // The names it sees are file names without folder or extension.
    auto all = Addressables::LoadAssetsAsync<TextAsset>("config", [&](auto t) { seen.push_back(t->name); });
    auto assets = Await(all);
    EXPECT_EQ(assets.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    // Rewriting the file after it was used successfully shows that the next request reads it
    // again. Bad JSON faults the task, whereas an unknown label merely gives an empty list.
    Write("labels.json", "{broken");
    auto broken = Addressables::LoadResourceLocationsAsync("config");
    // Await does not rethrow: for a faulted task it returns an empty value, so the fault has to be
    // checked on the task itself.
    Await(broken);
    EXPECT_TRUE(broken.IsFaulted());
}

// A plain struct with no engine base class, enough to show that a loader can produce a type the
// engine knows nothing about.
struct Blob {
    size_t size = 0;
};

TEST_F(AddressablesTest, LoadersArePluggableByTypeAndExtension) {
    // The loader is found by result type and extension together. It receives the raw bytes, so the
    // five characters written below give a size of 5.
    Engine::AssetLoaders::Register<Blob>({".blob"}, [](const Engine::AssetSource& s) {
        auto b = std::make_shared<Blob>();
        b->size = s.bytes.size();
        return b;
    });
    Write("Assets/AddressablesAssets/Data/x.blob", "12345");
    auto blob = Addressables::LoadAssetAsync<Blob>("Data/x.blob");
    auto result = Await(blob);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->size, 5u);
    // The same file asked for as text finds no loader, because .blob was registered for Blob only.
    auto asText = Addressables::LoadAssetAsync<TextAsset>("Data/x.blob");
    EXPECT_EQ(Await(asText), nullptr);
    EXPECT_TRUE(Logged("No loader reads"));
}

TEST_F(AddressablesTest, BuiltInResourcesLoadAtOnceByPathWithoutExtension) {
    Write("Assets/Resources/Common/UIBlock.prefab", R"({"root": {"name": "UIBlock"}})");
    Write("Assets/Resources/ProjectSettings.json", R"({"clearUIOnSceneLoad": true})");
    // Load returns the asset itself, so no frame is stepped. "Common/UIBlock" leads to
    // Assets/Resources/Common/UIBlock.prefab, while "ProjectSettings" below finds a .json file for
    // a text asset.
    auto block = Engine::Resources::Load<Template>("Common/UIBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name(), "UIBlock");
    EXPECT_EQ(Engine::Resources::Load<Template>("Common/UIBlock"), block);  // in use, so shared
    auto settings = Engine::Resources::Load<TextAsset>("ProjectSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->text.find("clearUIOnSceneLoad"), std::string::npos);
    EXPECT_EQ(Engine::Resources::Load<Template>("Common/Missing"), nullptr);
    EXPECT_TRUE(Logged("Common/Missing"));
    // A path that climbs out of the resources folder gives null, like a missing one.
    EXPECT_EQ(Engine::Resources::Load<Template>("../secrets"), nullptr);
}

}  // namespace
}  // namespace AssetTests
