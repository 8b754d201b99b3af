/*
 * Checks the reader and writer of template files directly on strings, without going through
 * addresses or frames. Read wraps a root object in a template document and returns the tree built
 * from it, while FaultOf turns the resulting format error into its message. One large page covers
 * the successful path and the round trip through the writer, and a table of small faulty pages
 * covers the error messages.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetFiles.hpp"
#include "engine/assets/AssetFormatError.hpp"
#include "engine/assets/ObjectFileReader.hpp"
#include "engine/assets/ObjectFileWriter.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/RectTransform.hpp"
#include "tests/engine/assets/AssetTestSupport.hpp"

namespace AssetTests {
namespace {

using Engine::ObjectFileReader;
using Engine::SceneObject;

class ObjectFileTest : public AssetTest {
protected:
    std::unique_ptr<SceneObject> Read(const std::string& rootObject) {
        // The path is only a label for error messages, since the content comes from the string.
        // The fault cases expect to find it in their messages.
        return ObjectFileReader::ReadTemplate(
            R"({"format": "template", "version": 1, "root": )" + rootObject + "}",
            "Assets/AddressablesAssets/Test/Page.prefab", resolver);
    }
    // The message of the AssetFormatError reading `rootObject` raises ("" if none).
    std::string FaultOf(const std::string& rootObject) {
        // Only format errors are caught, so an exception of another type escapes and fails the
        // test. An empty string means the object was accepted.
        try {
            Read(rootObject);
        } catch (const Engine::AssetFormatError& e) {
            return e.what();
        }
        return "";
    }
    Engine::SharedAssetResolver resolver;
};

// Reference paths start below the root, so the title is "Content/Title" without "Page", and "." is
// the root itself. The root's widget refers to children that appear later in the text, so
// references can be bound only once the whole tree exists.
const char* const kPage = R"({
  "name": "Page",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "Tests.Widget", "flag": true, "count": 3, "ratio": 0.25, "text": "标题", "shape": "Circle",
     "offset": [1, 2], "point": [3, 4, 5], "tint": "#FF000080", "target": "Content/Title",
     "buddy": "Content/Title", "targets": [".", "Content", null], "numbers": [1, 2, 3]}
  ],
  "children": [
    {"name": "Content", "active": false, "tag": "Panel", "layer": 5,
     "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [300, 80],
              "anchoredPosition": [0, -20], "rotation": 15, "scale": [2, 2]},
     "children": [
       {"name": "Title", "components": [{"type": "Tests.Widget", "enabled": false, "count": 9}]},
       {"name": "Camera", "transform": {"position": [0, 0, -10]},
        "components": [{"type": "Camera", "orthographicSize": 5}]}
     ]}
  ]
})";

TEST_F(ObjectFileTest, ATemplateBuildsADetachedTreeWithItsFieldsAndReferencesBound) {
    auto page = Read(kPage);
    ASSERT_NE(page, nullptr);
    // A template belongs to no scene, so its root is not active in the hierarchy although the file
    // does not switch it off.
    EXPECT_TRUE(page->IsDetached());
    EXPECT_FALSE(page->activeInHierarchy());
    SceneObject* content = page->Find("Content");
    SceneObject* title = page->Find("Content/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(content->tag(), "Panel");
    EXPECT_EQ(content->layer(), 5);
    EXPECT_EQ(content->rectTransform()->sizeDelta(), (Engine::Vector2{300, 80}));
    EXPECT_FLOAT_EQ(content->transform()->localRotationZ(), 15);
    // The file gives only x and y for the scale, and z stays 1.
    EXPECT_EQ(content->transform()->localScale(), (Engine::Vector3{2, 2, 1}));
    EXPECT_NE(title->rectTransform(), nullptr);  // under a rect transform, rect by default
    // The camera also lies under a rect transform, but its explicit "transform" entry gives it a
    // plain one.
    EXPECT_EQ(page->Find("Content/Camera")->rectTransform(), nullptr);
    EXPECT_FLOAT_EQ(page->Find("Content/Camera")->GetComponent<Engine::Camera>()->orthographicSize(), 5);

    auto* w = page->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->ratio, 0.25f);
    EXPECT_EQ(w->text, "标题");
    EXPECT_EQ(w->shape, Shape::Circle);
    EXPECT_EQ(w->offset, (Engine::Vector2{1, 2}));
    EXPECT_EQ(w->point, (Engine::Vector3{3, 4, 5}));
    // The last two digits of "#FF000080" are the alpha: 0x80 is 128, so 128/255, about 0.5.
    EXPECT_FLOAT_EQ(w->tint.a, 128.0f / 255.0f);
    EXPECT_EQ(w->target.Get(), title);
    EXPECT_EQ(w->buddy.Get(), title->GetComponent<Widget>());
    // The null in the list keeps its place as an empty reference, so there are three entries and
    // not two.
    ASSERT_EQ(w->targets.size(), 3u);
    EXPECT_EQ(w->targets[0].Get(), page.get());
    EXPECT_EQ(w->targets[1].Get(), content);
    EXPECT_EQ(w->targets[2].Get(), nullptr);
    EXPECT_EQ(w->numbers, (std::vector<int32_t>{1, 2, 3}));
    const Widget* titleWidget = title->GetComponent<Widget>();
    ASSERT_NE(titleWidget, nullptr);
    EXPECT_FALSE(titleWidget->enabled());
}

TEST_F(ObjectFileTest, AWrittenTreeReadsBackTheSame) {
    auto page = Read(kPage);
    const std::string written = Engine::ObjectFileWriter::WriteTemplate(page.get());
    auto again = ObjectFileReader::ReadTemplate(written, "again.prefab", resolver);
    // Compares the writer's output with itself after one more round trip, not with kPage, whose
    // layout and spelling the writer need not reproduce.
    EXPECT_EQ(Engine::ObjectFileWriter::WriteTemplate(again.get()), written);
    auto* widget = again->GetComponent<Widget>();
    SceneObject* title = again->Find("Content/Title");
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(title, nullptr);
    // The reference must point into the newly read tree, not at the widget of the first page,
    // which is still alive here.
    EXPECT_EQ(widget->buddy.Get(), title->GetComponent<Widget>());
}

// Every fragment in mustMention has to occur in the message. Their order is not checked.
struct FaultCase {
    const char* what;
    const char* rootObject;
    std::vector<const char*> mustMention;
};

// Each page holds a single fault, so the message can only be about that one. An object without a
// name appears in the path as "?", as in "Page/?".
const FaultCase kFaults[] = {
    {"an unknown component type",
     R"({"name": "Page", "children": [{"name": "Ok", "components": [{"type": "Buttn"}]}]})",
     {"Assets/AddressablesAssets/Test/Page.prefab", "Page/Ok", "component #1",
      "unknown component type 'Buttn'"}},
    {"an unknown field",
     R"({"name": "Page", "components": [{"type": "Tests.Widget", "cont": 1}]})",
     {"Page.prefab", "Page:", "'Tests.Widget'", "no field 'cont'"}},
    {"a value of the wrong type",
     R"({"name": "Page", "components": [{"type": "Tests.Widget", "count": "three"}]})",
     {"Page:", "field 'count'", "\"three\""}},
    {"an unknown enum name",
     R"({"name": "Page", "components": [{"type": "Tests.Widget", "shape": "Star"}]})",
     {"field 'shape'", "\"Star\"", "Box, Circle"}},
    {"a reference that leads nowhere",
     R"({"name": "Page", "components": [{"type": "Tests.Widget", "target": "Content/Nope"}]})",
     {"field 'target'", "no object at path 'Content/Nope'"}},
    {"a reference to an object without that component",
     R"({"name": "Page", "children": [{"name": "Plain"}], "components": [{"type": "Tests.Widget", "buddy": "Plain"}]})",
     {"field 'buddy'", "'Plain' has no Tests.Widget"}},
    {"an unknown object key", R"({"name": "Page", "childs": []})", {"Page:", "unknown key 'childs'"}},
    {"an object without a name",
     R"({"name": "Page", "children": [{"active": true}]})",
     {"Page/?", "\"name\""}},
    {"a bad rect value", R"({"name": "Page", "rect": {"pivot": [0.5]}})", {"Page:", "pivot", "[x, y]"}},
    {"both kinds of transform", R"({"name": "Page", "rect": {}, "transform": {}})", {"either \"rect\""}},
    {"an abstract component",
     R"({"name": "Page", "components": [{"type": "Tests.Abstract"}]})",
     {"'Tests.Abstract' is abstract"}},
    {"enabled on a component that cannot be disabled",
     R"({"name": "Page", "components": [{"type": "Tests.Plain", "enabled": false}]})",
     {"cannot be disabled"}},
};

// The pure virtual function makes it impossible to create, which is what the abstract case needs.
struct AbstractPart : Engine::Component {
    virtual void Must() = 0;
};
// Derives from Component directly and not from Behaviour, so it has nothing for "enabled" to
// switch.
struct PlainPart : Engine::Component {};

TEST_F(ObjectFileTest, EveryFaultNamesTheFileTheObjectPathAndTheProblem) {
    // Both types must be registered before the loop, or the last two cases would fail as unknown
    // component types instead of reaching the checks they are for.
    Engine::ComponentRegistry::Instance().Register<AbstractPart>("Tests.Abstract");
    Engine::ComponentRegistry::Instance().Register<PlainPart>("Tests.Plain");
    for (const FaultCase& c : kFaults) {
        const std::string message = FaultOf(c.rootObject);
        // Stops at the first page that is wrongly accepted, while a missing fragment below is only
        // recorded and the loop goes on.
        ASSERT_FALSE(message.empty()) << c.what << " was accepted";
        for (const char* fragment : c.mustMention) {
            EXPECT_NE(message.find(fragment), std::string::npos)
                << c.what << ": \"" << message << "\" lacks " << fragment;
        }
    }
}

TEST_F(ObjectFileTest, BrokenJsonAndAWrongFormatAreFaultsOfTheWholeFile) {
    try {
        // The text ends right after the key, so parsing fails before there is any object to name.
        // The fault then carries just the file, also available through file().
        ObjectFileReader::ReadTemplate("{\"root\": ", "x/Broken.prefab", resolver);
        FAIL() << "broken JSON was accepted";
    } catch (const Engine::AssetFormatError& e) {
        EXPECT_EQ(e.file(), "x/Broken.prefab");
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos);
    }
    // Valid JSON, but a scene document given to the template reader. A document without any
    // "format", like the one below, is accepted.
    EXPECT_THROW(
        ObjectFileReader::ReadTemplate(R"({"format": "scene", "objects": []})", "x.prefab", resolver),
        Engine::AssetFormatError);
    // Comments are allowed in hand-written files.
    EXPECT_NO_THROW(
        ObjectFileReader::ReadTemplate("// a page\n{\"root\": {\"name\": \"A\"}}", "c.prefab", resolver));
}

}  // namespace
}  // namespace AssetTests
