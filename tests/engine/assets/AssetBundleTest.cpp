/*
 * Packs assets into bundle bytes in memory, then checks that they load by name, that damaged bytes
 * are refused with a reason, and that asynchronous loads finish in a later frame.
 * EncodeAssetBundle produces the input for the tests. ReadAssetBundleIndex reports a bad bundle by
 * throwing, while the AssetBundle load functions turn the same fault into a null bundle and a log
 * line. References inside a packed template are looked up in its bundle and can also reach the
 * asset folder.
 */
#include "engine/assets/AssetBundle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.hpp"
#include "engine/assets/TextAsset.hpp"
#include "tests/engine/assets/AssetTestSupport.hpp"

namespace {

using Engine::AssetBundle;
using Engine::AssetBundleEntry;
using Engine::AssetBundleFormatError;
using Engine::TextAsset;

// Copies the characters without a terminating zero, so "hello" becomes exactly five bytes.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class AssetBundleTest : public AssetTests::AssetTest {};

TEST_F(AssetBundleTest, PackedAssetsLoadByNameWithTheLoaderOfTheirExtension) {
    // The template refers to a text asset in its own bundle and to one in the asset folder.
    Write("Assets/AddressablesAssets/Data/outside.txt", "from the folder");
    // The root widget names a text that exists only in the bundle, and its child names one that
    // exists only in the folder. The text each one ends up with therefore proves where it came
    // from.
    const std::string page = R"({"root": {"name": "Card", "components": [
        {"type": "Tests.Widget", "count": 7, "notes": "Data/inside.txt"}],
        "children": [{"name": "Back", "components": [{"type": "Tests.Widget", "notes": "Data/outside.txt"}]}]}})";
    auto bundle = AssetBundle::LoadFromMemory(
        Engine::EncodeAssetBundle({{"Data/inside.txt", Bytes("packed")}, {"Pages/Card.prefab", Bytes(page)}}),
        "cards");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Data/inside.txt", "Pages/Card.prefab"}));
    EXPECT_TRUE(bundle->Contains("Pages/Card.prefab"));

    auto text = bundle->LoadAsset<TextAsset>("Data/inside.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "packed");
    auto card = bundle->LoadAsset<Engine::Template>("Pages/Card.prefab");
    ASSERT_NE(card, nullptr);
    auto* front = card->GetComponent<AssetTests::Widget>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->count, 7);
    ASSERT_NE(front->notes, nullptr);
    EXPECT_EQ(front->notes->text, "packed");
    Engine::SceneObject* backObject = card->Root()->Find("Back");
    ASSERT_NE(backObject, nullptr);
    auto* back = backObject->GetComponent<AssetTests::Widget>();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->notes, nullptr);
    EXPECT_EQ(back->notes->text, "from the folder");

    // A name the bundle lacks gives null and a log line instead of an exception.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Data/missing.txt"), nullptr);
    EXPECT_TRUE(Logged("has no asset 'Data/missing.txt'"));
    // The entry exists, but the extension has to suit the requested type: no text loader takes
    // .prefab.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Pages/Card.prefab"), nullptr);
    EXPECT_TRUE(Logged("No loader reads 'Pages/Card.prefab'"));
}

TEST_F(AssetBundleTest, BytesThatAreNotAWholeBundleAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = Engine::EncodeAssetBundle({{"a.txt", Bytes("hello")}});
    // Returns the first n bytes of the valid bundle; n must not exceed its size.
    auto cut = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> badVersion = good;
    // The version follows the 8 bytes of "MQBUNDLE" with its low byte first, so setting byte 8 to
    // 2 makes it version 2.
    badVersion[8] = 2;
    std::vector<uint8_t> hugeSize = good;
    // The offset skips the 8-byte header mark, three 4-byte fields and the 5 bytes of "a.txt",
    // then goes 7 bytes into the size: 8+4+4+4+5+7 = 32. The size, low byte first, grows from 5 to
    // 0x7F00000000000005, far more than the data that follows.
    hugeSize[8 + 4 + 4 + 4 + 5 + 7] = 0x7F;  // the top byte of the entry's 64-bit size
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The cut lengths follow the same layout: 10 bytes end two bytes into the version, 8+4+4+4+2 =
    // 22 end after "a." of the name, and size - 1 loses the last letter of "hello".
    const Case cases[] = {
        {"empty", {}, "no MQBUNDLE header"},
        {"another file", Bytes("<html>not found</html>"), "no MQBUNDLE header"},
        {"cut in the header", cut(10), "cut off in the header"},
        {"cut in a name", cut(8 + 4 + 4 + 4 + 2), "cut off in an entry name"},
        {"cut in the data", cut(good.size() - 1), "cut off in the bytes of an entry"},
        {"trailing bytes", trailing, "1 bytes after its last entry"},
        {"another version", badVersion, "unsupported asset bundle version 2"},
        {"size beyond the file", hugeSize, "cut off in the bytes of an entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Engine::ReadAssetBundleIndex(c.bytes);
            // A non-fatal failure, so the remaining cases still run when one bundle is wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const AssetBundleFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // The case's description doubles as the bundle name, which ties the expected log line to
        // this case.
        EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, c.what), nullptr);
        EXPECT_TRUE(Logged(std::string("Asset bundle '") + c.what + "' cannot be read"));
    }
    // The encoder refuses duplicate and empty names up front with invalid_argument, not with the
    // format error used for bad bytes.
    EXPECT_THROW(Engine::EncodeAssetBundle({{"a.txt", {}}, {"a.txt", {}}}), std::invalid_argument);
    EXPECT_THROW(Engine::EncodeAssetBundle({{"", {}}}), std::invalid_argument);
}

TEST_F(AssetBundleTest, AsynchronousLoadsFinishInALaterFrame) {
    const std::vector<uint8_t> bytes = Engine::EncodeAssetBundle({{"a.txt", Bytes("A")}});
    {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the load below opens it. Binary mode keeps the bytes unchanged.
        std::ofstream(root / "cards.bundle", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    auto fromFile = AssetBundle::LoadFromFileAsync((root / "cards.bundle").string());
    auto fromMemory = AssetBundle::LoadFromMemoryAsync(bytes, "memory");
    auto missing = AssetBundle::LoadFromFileAsync((root / "missing.bundle").string());
    EXPECT_FALSE(fromFile->isDone());
    EXPECT_FALSE(fromMemory->isDone());
    EXPECT_EQ(fromFile->progress(), 0.0f);
    // Taken while the load is still running, so the test shows that a task handed out early
    // completes along with the operation.
    auto completion = fromMemory->Completion();
    Step(2);
    ASSERT_TRUE(fromFile->isDone());
    ASSERT_NE(fromFile->assetBundle(), nullptr);
    EXPECT_EQ(fromFile->assetBundle()->LoadAsset<TextAsset>("a.txt")->text, "A");
    EXPECT_EQ(fromFile->progress(), 1.0f);
    ASSERT_TRUE(completion.IsCompleted());
    EXPECT_EQ(completion.Result(), fromMemory->assetBundle());
    ASSERT_TRUE(missing->isDone());
    // A missing file still ends the operation. The failure shows as a null bundle and a log line,
    // not as a load that never finishes.
    EXPECT_EQ(missing->assetBundle(), nullptr);
    EXPECT_TRUE(Logged("missing.bundle' cannot be read"));
}

}  // namespace
