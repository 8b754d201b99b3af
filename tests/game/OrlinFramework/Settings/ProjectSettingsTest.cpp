/*
 * Exercises the project settings along three paths: the shared instance, checked field by field
 * against the expected defaults; the define-symbol string built from a locally made object; and
 * Parse, fed one good JSON text and several broken ones. The first test sets up its TestWorld
 * before touching Instance(), then asks that world whether an error mentioning the settings was
 * logged.
 */
#include "game/OrlinFramework/Settings/ProjectSettings.hpp"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.hpp"

namespace {

using OrlinFramework::Settings::ProjectSettings;

TEST(ProjectSettingsTest, TheBuiltInResourceHoldsTheDefaults) {
    TestSupport::TestWorld world;
    const ProjectSettings& settings = ProjectSettings::Instance();
    EXPECT_EQ(&settings, &ProjectSettings::Instance()) << "loaded once and kept";
    EXPECT_FALSE(settings.hotFix);
    EXPECT_EQ(settings.targetScreenSize.x, 720.0f);
    EXPECT_EQ(settings.targetScreenSize.y, 1280.0f);
    EXPECT_EQ(settings.addressablesAssetsParentPath, "AddressablesAssets");
    EXPECT_EQ(settings.netResCachePath, "NetResources");
    EXPECT_TRUE(settings.clearUIOnSceneLoad);
    EXPECT_EQ(settings.AddressablesKeyPath(), "Assets/AddressablesAssets");
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Error, "ProjectSettings"));
}

TEST(ProjectSettingsTest, DefineSymbolsStartEachWithASemicolon) {
    ProjectSettings settings;
    // With no symbols the result is empty, not a lone semicolon.
    EXPECT_EQ(settings.scriptingDefineSymbols(), "");
    settings.WorkingSymbols = {"A"};
    EXPECT_EQ(settings.scriptingDefineSymbols(), ";A");
    settings.WorkingSymbols = {"A", "B"};
    EXPECT_EQ(settings.scriptingDefineSymbols(), ";A;B");
    settings.customerDefineSymbols = {"C"};
    EXPECT_EQ(settings.scriptingDefineSymbols(), ";A;B") << "only the working symbols count";
}

TEST(ProjectSettingsTest, ABrokenAssetIsRefusedWithTheFaultNamed) {
    // One key is enough for a text to parse, so missing keys are not faults.
    EXPECT_EQ(ProjectSettings::Parse(R"({"netResCachePath": "Cache"})")->netResCachePath, "Cache");
    const std::pair<const char*, const char*> broken[] = {
        {R"({"clearUIOnSceneLod": false})", "clearUIOnSceneLod"},
        {R"({"targetScreenSize": [720]})", "targetScreenSize"},
        {R"({"targetScreenSize": [0, 1280]})", "targetScreenSize"},
        {R"({"WorkingSymbols": "A"})", "WorkingSymbols"},
        {R"([1, 2])", "not a JSON object"},
    };
    // Each fragment must occur in the exception's message, so a refusal for some unrelated reason
    // still fails the row.
    for (const auto& [text, fault] : broken) {
        try {
            ProjectSettings::Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
