/*
 * Checks the plain records the adapter works with: the placeholder ad unit, two records that write
 * themselves as JSON, and login results that are built from JSON. Each test makes its records by
 * value and compares fields or text directly, with no scene and no SDK manager. The login test
 * also captures the log, because a payload that cannot be parsed shows up there and not as an
 * exception.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/Tavi/Sdk/AdUnit.hpp"
#include "game/Tavi/Sdk/MessageCallBackSession.hpp"
#include "game/Tavi/Sdk/TaviNativeAdViewAttributes.hpp"
#include "game/Tavi/Sdk/TaviNativeView.hpp"
#include "tests/game/LogCapture.hpp"

namespace {

using namespace Tavi::Sdk;

TEST(TaviRecordsTest, TheUnknownUnitIsUnknownThroughout) {
    const AdUnit unit = AdUnit::getUnKnownAdUnit();
    EXPECT_EQ(unit.name, "unknown");
    EXPECT_EQ(unit.unit_id, "unknown");
    EXPECT_EQ(unit.type, AdType::unknown);
    EXPECT_EQ(unit.source, NetWorkSource::unknown);
    // The number is pinned as well as the name, so an enumerator inserted ahead of this one makes
    // the test fail.
    EXPECT_EQ(static_cast<int>(NetWorkSource::unknown), 9);
    EXPECT_TRUE(unit.localExtras.empty());
}

TEST(TaviRecordsTest, NativeAdAttributesGoAsJsonInFieldOrderWithChainedColours) {
    TaviNativeAdViewAttributes attributes(10, 20, 300, 200, 720, 1280);
    attributes.setBackgroundColor("#000000").setButtonColor("#FF0000").setAdChoicesForegroundColor("#FFFFFF");
    // Compared as raw text, so the key order and the empty strings of unset colours count too. The
    // constructor takes width before height (300, 200), while the JSON writes the height first.
    EXPECT_EQ(attributes.ToJson(),
              R"({"heightPixel":200,"upperLeftCornerX":10,"upperLeftCornerY":20,"widthPixel":300,)"
              R"("hostScreenWidth":720,"hostScreenHeight":1280,"backgroundColorHex":"#000000",)"
              R"("titleTextColorHex":"","descriptionTextColorHex":"","buttonColorHex":"#FF0000",)"
              R"("buttonTextColorHex":"","buttonBorderColorHex":"","advertiserNameColorHex":"",)"
              R"("adChoicesForegroundColorHex":"#FFFFFF"})");
}

TEST(TaviRecordsTest, ANativeViewWritesItsParentOnlyWhenItHasOne) {
    TaviNativeView view;
    EXPECT_EQ(view.toJSON(), "{}");
    TaviNativeItemProperty parent;
    parent.x = 5;
    parent.width = 100;
    parent.backgroundColor = "#123456";
    view.config.parentProperty = parent;
    const auto json = nlohmann::json::parse(view.toJSON());
    // Exactly one top-level key, so unset items are left out and not written as null.
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json["parent"]["x"], 5);
    EXPECT_EQ(json["parent"]["width"], 100);
    EXPECT_EQ(json["parent"]["usesPixel"], false);
    EXPECT_EQ(json["parent"]["backgroundColor"], "#123456");
}

TEST(TaviRecordsTest, MessageSessionsReadTheirResultAndSurviveBrokenOnes) {
    GameTesting::LogCapture log;
    const FbLoginResult login("facebookLogin",
                              R"({"uid":"7","name":"Ann","email":"a@b.c","picUrl":"p","age":30})", 0, "");
    EXPECT_EQ(login.uid, "7");
    EXPECT_EQ(login.name, "Ann");
    EXPECT_EQ(login.email, "a@b.c");
    EXPECT_EQ(login.picUrl, "p");
    // The payload holds age as the number 30, yet the result gives it back as text.
    EXPECT_EQ(login.result.at("age"), "30");

    const AppleLoginResult apple("appleLogin", R"({"uid":"9"})", 0, "");
    EXPECT_EQ(apple.uid, "9");
    EXPECT_EQ(apple.name, "") << "absent keys read as empty";

    // Three kinds of bad payload: no text, text that is not JSON, and valid JSON that is an array
    // where an object is needed. The constructor must still finish and keep the code, message and
    // raw text it was given.
    for (const char* broken : {"", "not json", "[1,2]"}) {
        // Without this, the second round would also count the error of the first and the size
        // check of 1 would fail.
        log.Clear();
        const FbLoginResult failed("facebookLogin", broken, -1, "network");
        EXPECT_TRUE(failed.result.empty()) << broken;
        EXPECT_EQ(failed.uid, "");
        EXPECT_EQ(failed.errorCode, -1);
        EXPECT_EQ(failed.errorMessage, "network");
        EXPECT_EQ(failed.resultJson, broken);
        ASSERT_EQ(log.Errors().size(), 1u) << broken;
        EXPECT_EQ(log.Errors()[0].rfind("ParseMessageCallBack:", 0), 0u) << log.Errors()[0];
    }
}

}  // namespace
