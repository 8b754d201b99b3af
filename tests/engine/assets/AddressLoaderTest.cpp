/*
 * Exercises the asset loading by address: AddressLoader's asynchronous loads, instances, labels
 * and reference counts, then the immediate Resources::Load. The tests write small asset files,
 * start a load, let Await bring the task to its end and look at the result, the count and the log.
 * A load or an instance takes a reference on its address and must give it back through Release or
 * ReleaseInstance. Failures are expected as empty results with a log line, except for a broken
 * label file, which faults the task.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoaders.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/assets/Template.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/engine/assets/AssetTestSupport.hpp"

namespace AssetTests {
namespace {

using Engine::AddressLoader;
using Engine::Template;
using Engine::TextAsset;

class AddressLoaderTest : public AssetTest {
protected:
    // Gives each test a Card template whose widget refers to a text file, so loading the card must
    // also load a dependency.
    void SetUp() override {
        AssetTest::SetUp();
        Write("Assets/AddressablesAssets/Common/notes.txt", "remember");
        WriteTemplate("Common/Prefab/Card", R"({"name": "Card", "components": [
            {"type": "Tests.Widget", "count": 7, "notes": "Common/notes.txt"}]})");
    }
    // The full form of the address. "Common/Prefab/Card.prefab" is the short form of the same one,
    // and the tests use both.
    static constexpr const char* kCard = "Assets/AddressablesAssets/Common/Prefab/Card.prefab";
};

TEST_F(AddressLoaderTest, ALoadCompletesInALaterFrameWithTheTemplateAndItsDependencies) {
    std::shared_ptr<Template> viaCallback;
    // The result is delivered twice, to the callback and in the task, and both must be the same
    // object.
    auto task =
        AddressLoader::LoadAssetAsync<Template>(kCard, [&](std::shared_ptr<Template> t) { viaCallback = t; });
    // Checked before any frame has run: even with the file at hand, the load must not complete
    // inside the call. Only the requested card is pending, as its dependency does not count here.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(AddressLoader::PendingCount(), 1u);
    std::shared_ptr<Template> card = Await(task);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(viaCallback, card);
    EXPECT_EQ(card->name(), "Card");
    auto* widget = card->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->count, 7);
    ASSERT_NE(widget->notes, nullptr);
    EXPECT_EQ(widget->notes->text, "remember");
    // One load holds one reference, and the text file has its own count because the template uses
    // it.
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 1);
    EXPECT_EQ(AddressLoader::ReferenceCount("Common/notes.txt"), 1);  // held by the template
    // The address comes back in its full form.
    EXPECT_EQ(AddressLoader::AddressOf(card.get()), kCard);
}

TEST_F(AddressLoaderTest, LoadsShareOneEntryAndTheLastReleaseFreesTheTemplate) {
    std::shared_ptr<Template> a, b;
    {
        // One load uses the short address and the other the full one; both must end in the same
        // entry, which is why the count below is 2.
        auto first = AddressLoader::LoadAssetAsync<Template>("Common/Prefab/Card.prefab");
        auto second = AddressLoader::LoadAssetAsync<Template>(kCard);
        a = Await(first);
        b = Await(second);
    }  // a finished task keeps its result: let it go
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 2);

    // Weak pointers watch the template and its text without keeping them alive, so expired() can
    // show that they were really freed.
    std::weak_ptr<Template> watch = a;
    auto* widget = a->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    std::weak_ptr<TextAsset> notes = widget->notes;
    // The first release takes the count from 2 to 1, and the asset stays for the other holder.
    EXPECT_TRUE(AddressLoader::Release(a));
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 1);
    a.reset();
    EXPECT_TRUE(AddressLoader::Release(b));
    // Release gives back the loader's reference, but the test's own shared pointer keeps the
    // object alive, so it has to be dropped as well before the checks on expiry.
    b.reset();
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 0);
    EXPECT_EQ(AddressLoader::ReferenceCount("Common/notes.txt"), 0);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(notes.expired());
    // lock() on the expired pointer gives null, so this also shows that releasing null returns
    // false.
    EXPECT_FALSE(AddressLoader::Release(watch.lock()));  // nothing left to give back
}

TEST_F(AddressLoaderTest, AMissingOrUnsafeAddressCompletesEmptyAndSaysWhy) {
    bool called = false;
    // The callback sets the flag only if it receives an empty pointer, so called proves both that
    // it ran and that it got nothing.
    auto missing = AddressLoader::LoadAssetAsync<Template>("Common/Prefab/Nope.prefab",
                                                           [&](std::shared_ptr<Template> t) { called = !t; });
    // The ".." parts would lead out of the asset folder, so the address is refused.
    auto escaping = AddressLoader::LoadAssetAsync<TextAsset>("Assets/../../etc/passwd");
    EXPECT_EQ(Await(missing), nullptr);
    EXPECT_EQ(Await(escaping), nullptr);
    EXPECT_TRUE(called);
    // The load was asked for by the short address, but the log names the full one.
    EXPECT_TRUE(Logged("Assets/AddressablesAssets/Common/Prefab/Nope.prefab"));
    EXPECT_TRUE(Logged("refused"));
    // A failed load must not leave a reference behind.
    EXPECT_EQ(AddressLoader::ReferenceCount("Common/Prefab/Nope.prefab"), 0);
}

TEST_F(AddressLoaderTest, AFallbackRootServesWhatTheRootLacksAndTheRootWinsWhenBothHaveIt) {
    const std::filesystem::path fallback = root / "fallback";
    // The pieces join to {"root": {"name": "FromFallback"}}. The stream is a temporary that closes
    // at the end of its statement, so the file is complete before a load reads it.
    const auto writeTemplate = [](const std::filesystem::path& file, const std::string& name) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"root": {"name": ")" << name << R"("}})";
    };
    // Only.prefab exists just in the fallback, while Both.prefab exists in both places under
    // different names, so the loaded name tells which file was read.
    writeTemplate(fallback / "Assets/AddressablesAssets/Tests/Only.prefab", "FromFallback");
    writeTemplate(fallback / "Assets/AddressablesAssets/Tests/Both.prefab", "FromFallback");
    WriteTemplate("Tests/Both", R"({"name": "FromRoot"})");
    Engine::AssetPaths::AddFallbackRoot(fallback);

    auto only = AddressLoader::LoadAssetAsync<Template>("Tests/Only.prefab");
    auto both = AddressLoader::LoadAssetAsync<Template>("Tests/Both.prefab");
    ASSERT_NE(Await(only), nullptr);
    ASSERT_NE(Await(both), nullptr);
    EXPECT_EQ(only.Result()->Root()->name(), "FromFallback");
    EXPECT_EQ(both.Result()->Root()->name(), "FromRoot");

    Engine::AssetPaths::SetRoot(root);  // a new root forgets the fallbacks
    // FileOf answers with the path under the root although no such file is there; the fallback's
    // copy still exists but is no longer considered.
    EXPECT_EQ(Engine::AssetPaths::FileOf("Tests/Only.prefab"),
              root / "Assets/AddressablesAssets/Tests/Only.prefab");
}

TEST_F(AddressLoaderTest, ABrokenTemplateCompletesEmptyAndLogsTheFileAndTheUnknownType) {
    // No component type is called "Imgae". The bad entry sits in a child, so the message must give
    // the object path Bad/Icon, and "#1" for the first entry shows that components are counted
    // from one.
    WriteTemplate("Common/Prefab/Bad", R"({"name": "Bad", "children": [{"name": "Icon",
        "components": [{"type": "Imgae"}]}]})");
    auto task = AddressLoader::LoadAssetAsync<Template>("Common/Prefab/Bad.prefab");
    EXPECT_EQ(Await(task), nullptr);
    EXPECT_TRUE(
        Logged("Assets/AddressablesAssets/Common/Prefab/Bad.prefab: Bad/Icon: component #1: unknown "
               "component type 'Imgae'"));
}

TEST_F(AddressLoaderTest, InstantiateAsyncPlacesALiveCopyAndReleaseInstanceGivesTheReferenceBack) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("parent");
    auto task = AddressLoader::InstantiateAsync(kCard, parent->transform());
    Engine::Ref<Engine::SceneObject> instance = Await(task);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->parent(), parent);
    EXPECT_TRUE(instance->activeInHierarchy());
    auto* widget = instance->GetComponent<Widget>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->count, 7);
    // The instance itself holds the reference on the template's address.
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 1);

    EXPECT_TRUE(AddressLoader::ReleaseInstance(instance.Get()));
    // The reference is given back at once, but the object is only gone after the next step.
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 0);
    Step();
    EXPECT_FALSE(instance);
    // The parent was not created by the loader, so there is nothing to release and the call
    // returns false.
    EXPECT_FALSE(AddressLoader::ReleaseInstance(parent));
}

TEST_F(AddressLoaderTest, InstantiateAsyncUnderAParentDestroyedMeanwhileGivesNothing) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("parent");
    auto task = AddressLoader::InstantiateAsync(kCard, parent->transform());
    // Destroys the parent after the request but before it has completed, so the loader must notice
    // at completion that the parent is gone.
    Engine::DestroyImmediate(parent);
    EXPECT_FALSE(Await(task));
    // The reference taken for the load must be returned even though no instance came of it.
    EXPECT_EQ(AddressLoader::ReferenceCount(kCard), 0);
}

TEST_F(AddressLoaderTest, LabelsListAddressesAndLoadEveryAssetUnderThem) {
    Write("Assets/AddressablesAssets/Cfg/a.json", "{\"a\": 1}");
    Write("Assets/AddressablesAssets/Cfg/b.json", "{\"b\": 2}");
    // The label mixes short and full addresses and names one file that does not exist.
    Write("labels.json", R"({"labels": {"config": ["Cfg/a.json", "Assets/AddressablesAssets/Cfg/b.json",
        "Cfg/gone.json"]}})");
    // Locations come back in the label's order and in full form. gone.json is among them, since
    // listing does not check whether the files exist.
    auto locations = AddressLoader::LoadResourceLocationsAsync("config");
    EXPECT_EQ(Await(locations), (std::vector<std::string>{"Assets/AddressablesAssets/Cfg/a.json",
                                                          "Assets/AddressablesAssets/Cfg/b.json",
                                                          "Assets/AddressablesAssets/Cfg/gone.json"}));
    auto unknown = AddressLoader::LoadResourceLocationsAsync("nothing");
    // An unknown label is an empty list, not an error.
    EXPECT_TRUE(Await(unknown).empty());

    std::vector<std::string> seen;
    // Loading by label skips the missing file: two assets for three addresses. The callback uses
    // its argument without a check, so it must run only for assets that loaded, here in the
    // label's order.
    auto all = AddressLoader::LoadAssetsAsync<TextAsset>("config", [&](auto t) { seen.push_back(t->name); });
    auto assets = Await(all);
    EXPECT_EQ(assets.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    // Overwrites the label file after it has been used; the next request must see the new text,
    // not the labels read before.
    Write("labels.json", "{broken");
    auto broken = AddressLoader::LoadResourceLocationsAsync("config");
    Await(broken);
    EXPECT_TRUE(broken.IsFaulted());
}

// A plain struct with no base class, to show that a loader can produce such a type.
struct Blob {
    size_t size = 0;
};

TEST_F(AddressLoaderTest, LoadersArePluggableByTypeAndExtension) {
    // The loader is found by the requested type together with the file's extension; it gets the
    // file's bytes, five for "12345".
    Engine::AssetLoaders::Register<Blob>({".blob"}, [](const Engine::AssetSource& s) {
        auto b = std::make_shared<Blob>();
        b->size = s.bytes.size();
        return b;
    });
    Write("Assets/AddressablesAssets/Data/x.blob", "12345");
    auto blob = AddressLoader::LoadAssetAsync<Blob>("Data/x.blob");
    auto result = Await(blob);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->size, 5u);
    // The same address that just loaded as a Blob fails as text, because no loader is registered
    // for TextAsset with this extension.
    auto asText = AddressLoader::LoadAssetAsync<TextAsset>("Data/x.blob");
    EXPECT_EQ(Await(asText), nullptr);
    EXPECT_TRUE(Logged("No loader reads"));
}

TEST_F(AddressLoaderTest, BuiltInResourcesLoadAtOnceByPathWithoutExtension) {
    Write("Assets/Resources/Common/UIBlock.prefab", R"({"root": {"name": "UIBlock"}})");
    Write("Assets/Resources/ProjectSettings.json", R"({"clearUIOnSceneLoad": true})");
    // Returns the asset directly, with no task and no frame to wait for. The extension is left
    // out: the same kind of call finds a .prefab for a Template and a .json for a TextAsset.
    auto block = Engine::Resources::Load<Template>("Common/UIBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name(), "UIBlock");
    // block is still held here, which is what makes the second load return the same object.
    EXPECT_EQ(Engine::Resources::Load<Template>("Common/UIBlock"), block);  // in use, so shared
    auto settings = Engine::Resources::Load<TextAsset>("ProjectSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->text.find("clearUIOnSceneLoad"), std::string::npos);
    EXPECT_EQ(Engine::Resources::Load<Template>("Common/Missing"), nullptr);
    EXPECT_TRUE(Logged("Common/Missing"));
    // A path that climbs out of the resources folder gives null, as a missing asset does.
    EXPECT_EQ(Engine::Resources::Load<Template>("../secrets"), nullptr);
}

}  // namespace
}  // namespace AssetTests
