/*
 * Checks the ad settings in three steps: the shipped Android file loads with the expected units,
 * the Android manager puts those units in the shared list, and the parser is strict about keys and
 * values. Loading and parsing yield one config object whose units later serve to match reports by
 * name and kind.
 */
#include "game/Tavi/Sdk/AdsConfig.hpp"

#include <gtest/gtest.h>

#include "game/Tavi/Sdk/AdsHelper.hpp"
#include "game/Tavi/Sdk/SdkManager.hpp"
#include "tests/game/Tavi/Sdk/TaviTestSupport.hpp"

namespace {

using Tavi::Sdk::AdsConfig;
using Tavi::Sdk::AdType;
using Tavi::Sdk::NetWorkSource;

// Needed by the tests that load the shipped settings or create a manager; parsing literal text
// does without it.
class TaviAdsConfigTest : public TaviTesting::TaviSdkTest {};

TEST_F(TaviAdsConfigTest, TheShippedAndroidSettingsNameAUnitForEveryKindTheHostServes) {
    EXPECT_EQ(AdsConfig::ResourcePath(AdsConfig::PlatformName()), "Tavi/Android/Ads");
    const auto config = AdsConfig::Load();
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->app_id, 1);
    EXPECT_EQ(config->ad_version, 1);
    const std::pair<const char*, AdType> expected[] = {
        {"ad_common", AdType::rewarded},     {"ad_int", AdType::inter},     {"ad_banner", AdType::banner},
        {"ad_offerwall", AdType::offerwall}, {"ad_native", AdType::native},
    };
    // Units are looked up by name, so their order in the file is free and further units do no
    // harm. The flag tells a missing unit apart from one with the wrong kind.
    for (const auto& [name, type] : expected) {
        bool found = false;
        for (const auto& unit : config->ads.units) {
            if (unit.name == name) {
                found = true;
                EXPECT_EQ(unit.type, type) << name;
                EXPECT_FALSE(unit.unit_id.empty()) << name;
                EXPECT_TRUE(unit.localExtras.empty()) << name;
            }
        }
        EXPECT_TRUE(found) << name;
    }
    EXPECT_FALSE(world.LoggedContaining(Engine::LogType::Error, "Tavi"));
}

TEST_F(TaviAdsConfigTest, TheAndroidAdsManagerAppendsTheConfiguredUnits) {
    Tavi::Sdk::SdkManager& sdk = CreateAndroidSdkManager();
    const auto units = Tavi::Sdk::AdsHelper::ads.Snapshot();
    // Full equality with a second, separate load: the shared list must hold the configured units
    // in file order, each once and with nothing else in it.
    EXPECT_EQ(units, AdsConfig::Load()->ads.units);
    EXPECT_EQ(sdk.getAllAdUnit(), units);
}

TEST(TaviAdsConfigParseTest, EnumerationsReadByNameOrNumberAndFaultsAreNamed) {
    // Mixes both ways of writing an enumeration: "INTER" is matched without regard to case, while
    // source 2 reads as applovin, type 4 as native and key 1 as facebook_native_banner.
    // Renumbering an enumeration would therefore change what existing files mean.
    const auto config = AdsConfig::Parse(R"({
        // comments are allowed
        "ad_version": 3,
        "ads": {"source": 2, "units": [
            {"name": "a", "type": "INTER", "source": "pangle", "temporaryDic": [{"key": 1, "value": "x"}]},
            {"name": "b", "type": 4}
        ], "temporaryDic": [{"key": "pangle_sdk_app_id", "value": "p1"}]}
    })");
    EXPECT_EQ(config->app_id, 1) << "left out: the default";
    EXPECT_EQ(config->ad_version, 3);
    EXPECT_EQ(config->ads.source, NetWorkSource::applovin);
    ASSERT_EQ(config->ads.units.size(), 2u);
    EXPECT_EQ(config->ads.units[0].type, AdType::inter);
    EXPECT_EQ(config->ads.units[0].source, NetWorkSource::pangle);
    EXPECT_EQ(config->ads.units[0].temporaryDic.at(0).key,
              Tavi::Sdk::LocalExtrasAdUnitKey::facebook_native_banner);
    EXPECT_EQ(config->ads.units[1].type, AdType::native);
    // The second unit gives no source, and the one set for the whole "ads" block is not inherited.
    EXPECT_EQ(config->ads.units[1].source, NetWorkSource::unknown);
    EXPECT_EQ(config->ads.temporaryDic.at(0).value, "p1");

    // Pairs a faulty text with a fragment its error must contain. Misspelt keys are refused
    // instead of ignored, and nested faults give a path with a zero-based index, such as
    // ads.units[0].type.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"ad_verison": 1})", "ad_verison"},
        {R"({"ads": {"units": [{"name": "a", "type": "video"}]}})", "ads.units[0].type"},
        {R"({"ads": {"units": [{"name": "a", "type": 6}]}})", "ads.units[0].type"},
        {R"({"ads": {"units": [{"nmae": "a"}]}})", "ads.units[0].nmae"},
        {R"({"app_id": "one"})", "app_id"},
        {R"([1])", "expected an object"},
        {"{", "not JSON"},
    };
    for (const auto& [text, fault] : broken) {
        try {
            AdsConfig::Parse(text);
            // Reached only if the text was accepted. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            // A substring is enough, so the wording around the fault may change.
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
