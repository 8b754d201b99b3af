/*
 * Checks the text that reaches the analytics bridge: the JSON an event argument turns into, and
 * event names built around a question number. Table rows pair a ready-made argument with its exact
 * JSON, so field order, separators and number format are all pinned down.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Movie/Util/EventArgs.hpp"
#include "game/Movie/Util/EventKeys.hpp"
#include "game/SDKBridge/Event/EventArg.hpp"

namespace {

using namespace Movie::Util;
using SDKBridge::Event::EventArg;

TEST(EventArgsTest, EveryRecordAndArgumentWritesItsCompactJson) {
    struct Case {
        const char* what;
        EventArg arg;
        std::string json;
    };
    // Uid_Cash joins its parts with an underscore and Uid_Cash_Level with colons, each as one text
    // field. A literal 0 for the cash must be taken as a number, not as a null text pointer. 0.1f
    // must print as 0.1; widened to a double it would show as 0.10000000149.
    const Case cases[] = {
        {"no argument", EventArg(), ""},
        {"the uid", UidArgs("u1"), R"({"Uid":"u1"})"},
        {"uid and cash as texts", Uid_CashArgs("u1", "1500"), R"({"Uid_Cash":"u1_1500"})"},
        {"uid and cash as a number", Uid_CashArgs("u1", 0), R"({"Uid_Cash":"u1_0"})"},
        {"uid, cash and level", Uid_Cash_LevelArgs("u1", 1500, 12), R"({"Uid_Cash_Level":"u1:1500:12"})"},
        {"negative numbers keep their sign", Uid_Cash_LevelArgs("u1", -5, 0),
         R"({"Uid_Cash_Level":"u1:-5:0"})"},
        {"an ad placement, the currency after it", CommonAdArgs("ad_common"),
         R"({"af_adrev_ad_type":"ad_common","af_currency":"CNY"})"},
        {"quotes and non-ASCII are escaped as JSON", UidArgs("a\"b\\c玩家"), R"({"Uid":"a\"b\\c玩家"})"},
        {"an empty uid is still a field", UidArgs(""), R"({"Uid":""})"},
        {"a float keeps its short text", EventArg(0.1f), "0.1"},
        {"a label is a JSON string", EventArg("label"), R"("label")"},
        {"a map is an object", EventArg(SDKBridge::Event::EventMap{{"k", std::string("v")}, {"n", 3}}),
         R"({"k":"v","n":3})"},
    };
    for (const Case& c : cases) {
        // The row's description is printed on failure, as the loop gives no other hint of which
        // row broke.
        EXPECT_EQ(c.arg.ToJson(), c.json) << c.what;
    }
}

TEST(EventArgsTest, PerQuestionNamesCarryTheQuestionNumber) {
    EXPECT_EQ(EventKeys::GetCUS_LEVELKey(7), "cus_level7");
    EXPECT_EQ(EventKeys::GetCUS_LEVEL_PASSKey(10), "cus_level10_pass");
    EXPECT_EQ(EventKeys::GetCUS_LEVEL_FAILKey(200), "cus_level200_fail");
}

}  // namespace
