/*
 * Parses material files from text and checks the resulting shader name, properties and textures,
 * then the errors for malformed input. Textures are not loaded by the parser itself: it hands each
 * address to a resolver callback, which the first test replaces with a lambda. The last test goes
 * through the loader table from RenderAssetLoaders, feeding it the bytes of a PNG that it has just
 * written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "engine/render/AssetLoaderSpec.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialFile.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"

namespace Engine {
namespace {

TEST(MaterialFile, ReadsShaderPropertiesAndResolvesTextures) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    std::string asked;
    // Records the address it is asked for, so the test can check that the path reaches the
    // resolver unchanged, and returns the one prepared texture.
    auto resolve = [&](const std::string& address, std::type_index) -> std::shared_ptr<void> {
        asked = address;
        return texture;
    };
    auto m = ReadMaterialFile(R"({
        // comments are allowed
        "shader": "Game/GuideRectHole",
        "floats": {"_SliderX": 100},
        "vectors": {"_Center": [10, -20]},
        "colors": {"_Color": "#00000080", "_Tint": [1, 0.5, 0]},
        "textures": {"_MainTex": "Common/Textures/mask.png"}})",
                              "Game/Materials/rect.mat", resolve);
    EXPECT_EQ(m->shaderName(), "Game/GuideRectHole");
    EXPECT_FLOAT_EQ(m->GetFloat("_SliderX"), 100);
    // The file gives two components; the remaining ones are filled with 0.
    EXPECT_EQ(m->GetVector("_Center"), (ShaderVector{10, -20, 0, 0}));
    // The last two hex digits are alpha: 0x80 is 128, hence 128/255. The colour() accessor reads
    // the "_Color" property.
    EXPECT_NEAR(m->color().a, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(m->GetColor("_Tint").g, 0.5f);
    EXPECT_EQ(m->mainTexture().get(), texture.get());
    EXPECT_EQ(asked, "Common/Textures/mask.png");
    // A copy is independent: a component can animate its own instance.
    Material copy = *m;
    // Changing the copy must leave the 100 in the original, so the property values can't be shared
    // between them.
    copy.SetFloat("_SliderX", 5);
    EXPECT_FLOAT_EQ(m->GetFloat("_SliderX"), 100);
}

TEST(MaterialFile, BrokenFilesNameTheFileAndTheFault) {
    // Each pair holds a file text and a fragment that its error message must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not JSON"},
        {R"({"floats": {}})", "shader"},
        {R"({"shader": "UI/Default", "colour": {}})", "unknown key 'colour'"},
        {R"({"shader": "UI/Default", "floats": {"_A": "x"}})", "float '_A'"},
        {R"({"shader": "UI/Default", "colors": {"_C": "#12"}})", "colour '_C'"},
        {R"({"shader": "UI/Default", "vectors": {"_V": [1, 2, 3, 4, 5]}})", "vector '_V'"},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        try {
            // The empty resolver is enough because none of these texts names a texture.
            ReadMaterialFile(text, "Bad/m.mat", {});
            // Reached just when nothing was thrown, so a file that is wrongly accepted fails the
            // test.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // The message has to name the file as well as the fault, or a bad asset would be hard
            // to find among many.
            EXPECT_NE(std::string(e.what()).find("Bad/m.mat"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST(MaterialFile, PictureLoadersGiveTexturesAndNamedSprites) {
    // A 1x1 PNG written and read back through the sprite loader.
    Texture2D one(1, 1);
    one.SetPixel(0, 0, {9, 8, 7, 255});
    const auto path = std::string(::testing::TempDir()) + "coin.png";
    SavePng(one, path);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<uint8_t> bytes(4096);
    // The buffer starts larger than a 1x1 PNG needs and is cut to the count fread returns, so the
    // loader sees no trailing zeros.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    for (const AssetLoaderSpec& spec : RenderAssetLoaders()) {
        if (spec.type == typeid(Sprite)) {
            auto sprite = std::static_pointer_cast<Sprite>(spec.load(bytes, "Common/Textures/coin.png", {}));
            // The sprite takes its name from the address, without folders and extension:
            // "Common/Textures/coin.png" gives "coin".
            EXPECT_EQ(sprite->name, "coin");
            EXPECT_EQ(sprite->size(), (Vector2{1, 1}));
            // Three bytes that are no image must raise an error instead of giving an empty sprite.
            EXPECT_THROW(spec.load(std::vector<uint8_t>{1, 2, 3}, "Common/Textures/bad.png", {}),
                         ImageCodecError);
            // Ends the test once the sprite loader was checked; running out of the loop means the
            // table has none and fails.
            return;
        }
    }
    FAIL() << "no sprite loader";
}

}  // namespace
}  // namespace Engine
