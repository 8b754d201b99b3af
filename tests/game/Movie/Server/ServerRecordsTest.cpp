/*
 * Fixes how the client's records are written to and read from JSON, and how RegexUnescape undoes
 * backslash escapes. Requests are compared as exact text. Replies are read leniently where
 * something is absent or unknown, but strictly where a value is present: a wrong type or a number
 * out of range throws a JSON exception, so no altered amount reaches the game.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/RegexUnescape.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"

namespace {

using Json = nlohmann::ordered_json;
namespace S = Movie::Server;

// The order can be checked because ordered_json keeps keys as they were inserted; the library's
// default type would sort them and put `reward` before `reward_type`.
TEST(ServerRecordsTest, RequestsAreWrittenWithTheirFieldsInDeclarationOrder) {
    S::RewardSubmitRequest reward;
    reward.reward_type = 1;
    reward.reward = 30;
    reward.source = 2;
    EXPECT_EQ(Json(reward).dump(), R"({"reward_type":1,"reward":30,"source":2})");
    S::WithDrawRequest withdraw;
    withdraw.sku_id = 7;
    withdraw.android_id = "a1";
    EXPECT_EQ(Json(withdraw).dump(), R"({"sku_id":7,"android_id":"a1"})");
    EXPECT_EQ(Json(S::EmptyRequest{}).dump(), "{}");
    S::RewardRequest declared;
    // 0.5 is exact in binary and prints as written; a float such as 0.3 would be dumped with a
    // long tail of digits.
    declared.reward = 0.5f;
    EXPECT_EQ(Json(declared).dump(), R"({"reward":0.5,"source":0})");
}

TEST(ServerRecordsTest, RepliesKeepTheInitialValueOfAbsentFieldsAndReadNestedLists) {
    // The reply lacks `reward`, which stays 0, and has a key the record does not know, which is
    // ignored.
    const auto draw = Json::parse(R"({"cash":80,"items":[{"id":2,"status":1},{"id":3}],"unknown":true})")
                          .get<S::ChallengeDrawRewardResonance>();
    EXPECT_EQ(draw.cash, 80);
    EXPECT_EQ(draw.reward, 0);
    ASSERT_EQ(draw.items.size(), 2u);
    EXPECT_EQ(draw.items[0].status, 1);
    EXPECT_EQ(draw.items[1].id, 3);
    // A null list counts as an empty one and is not an error.
    const auto rank =
        Json::parse(R"({"self_info":{"ranking":4,"nick_name":"me","reward_cash":100},"rank_list":null})")
            .get<S::RankTodayInfoResponse>();
    EXPECT_EQ(rank.self_info.ranking, 4);
    EXPECT_EQ(rank.self_info.nick_name, "me");
    EXPECT_TRUE(rank.rank_list.empty());
    const auto tiers = Json::parse(R"({"reward_config":[{"level":1,"pack_cash_min":0.3,"reward_max":10}]})")
                           .get<S::RewardConfigsResponse>();
    ASSERT_EQ(tiers.reward_config.size(), 1u);
    EXPECT_FLOAT_EQ(tiers.reward_config[0].pack_cash_min, 0.3f);
    EXPECT_EQ(tiers.reward_config[0].reward_max, 10);
}

TEST(ServerRecordsTest, AFieldThatDoesNotFitItsTypeIsAJsonErrorNotAWrongValue) {
    const char* replies[] = {
        R"({"cash":4294967396,"coin":0})",  // beyond 32 bits: would wrap into 100
        R"({"cash":-2147483649})",         R"({"cash":1.5})", R"({"cash":"12"})", R"([1,2])",
    };
    for (const char* text : replies) {
        EXPECT_THROW((void)Json::parse(text).get<S::RewardSubmitResponse>(), nlohmann::json::exception)
            << text;
    }
    // The checks reach into nested records too: an object in place of a list, and a number inside
    // a list of strings, are both refused.
    EXPECT_THROW((void)Json::parse(R"({"items":{"sku_id":1}})").get<S::WithdrawListResponse>(),
                 nlohmann::json::exception);
    EXPECT_THROW(
        (void)Json::parse(R"({"current_question_info":{"error_answers":[1]}})").get<S::QuestionResponse>(),
        nlohmann::json::exception);
    // The largest 32-bit value still passes, so the limit itself is not cut off.
    EXPECT_EQ(Json::parse(R"({"cash":2147483647})").get<S::RewardSubmitResponse>().cash, 2147483647);
}

// The user record is read with the same checked readers as every other record: a balance
// that does not fit must not wrap into a small or negative one.
TEST(ServerRecordsTest, TheUserRecordRefusesNumbersThatDoNotFitInsteadOfWrappingThem) {
    // Wrapped to 32 bits, 4294967297 would become a cash of 1 and 2147483648 a coin balance of
    // -2147483648.
    const char* hostile[] = {
        R"({"cash":4294967297})", R"({"coin":2147483648})",
        R"({"coin":1e300})",      R"({"level":-2147483649})",
        R"({"cash":12.5})",       R"({"coin":true})",
        R"({"first_login":"1"})", R"({"nick_name":5})",
        R"({"avatar":["a"]})",    R"("user")",
    };
    for (const char* text : hostile) {
        EXPECT_THROW((void)Json::parse(text).get<S::UserInfo>(), nlohmann::json::exception) << text;
    }
    const auto user =
        Json::parse(R"({"coin":2147483647,"cash":-2147483648,"level":3,"nick_name":"n"})").get<S::UserInfo>();
    EXPECT_EQ(user.coin, 2147483647);
    EXPECT_EQ(user.cash, -2147483648);
    EXPECT_EQ(user.level, 3);
    EXPECT_EQ(user.nick_name, "n");
}

TEST(ServerRecordsTest, AFloatFieldOutsideTheRangeOfAFloatIsRefused) {
    // 1e300 is a valid double but far beyond a float's maximum of about 3.4e38, so it must be
    // refused before it is narrowed.
    EXPECT_THROW(
        (void)Json::parse(R"({"reward_config":[{"pack_cash_min":1e300}]})").get<S::RewardConfigsResponse>(),
        nlohmann::json::exception);
    EXPECT_FLOAT_EQ(Json::parse(R"({"reward_config":[{"pack_cash_min":0.5}]})")
                        .get<S::RewardConfigsResponse>()
                        .reward_config[0]
                        .pack_cash_min,
                    0.5f);
}

TEST(ServerRecordsTest, TheDefaultWithdrawInfoIsUnboundWithFiveEntriesOfTheirTypesOnly) {
    const S::WithDrawInfoResponse& info = S::WithDrawInfoResponse::DefaultWithDrawInfo();
    // Equal addresses show that each call returns the same shared object, not a fresh one.
    EXPECT_EQ(&info, &S::WithDrawInfoResponse::DefaultWithDrawInfo());
    EXPECT_EQ(info.bind_status, 0);
    EXPECT_EQ(info.nick_name, "");
    ASSERT_EQ(info.withdraw_list.size(), 5u);
    // Two entries of type 1 come first, then three of type 0; their other checked fields keep
    // their initial values.
    const int types[] = {1, 1, 0, 0, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(info.withdraw_list[i].type, types[i]) << i;
        EXPECT_EQ(info.withdraw_list[i].sku_id, 0) << i;
        EXPECT_EQ(info.withdraw_list[i].price_text, "") << i;
    }
}

TEST(RegexUnescapeTest, BackslashEscapesAreUndone) {
    const std::pair<std::string, std::string> cases[] = {
        {"scope=snsapi_userinfo&nonce=ab12", "scope=snsapi_userinfo&nonce=ab12"},
        {R"(a\&b\=c\.d\\e\/f)", R"(a&b=c.d\e/f)"},
        {R"(\t\n\r\f\v\a\e)", "\t\n\r\f\v\a\x1B"},
        {R"(\x41\u4e2d\101\0)", std::string("A中A\0", 6)},
        {R"(\uD83D\uDE00)", "😀"},
        {R"(\cJ\ca)", "\n\x01"},
        {R"(\中)", "中"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(S::RegexUnescape(in), out) << in;
    }
}

TEST(RegexUnescapeTest, AnEscapeWithoutMeaningIsAnError) {
    // In turn: a backslash at the end, a letter with no meaning, too few hex digits after x and u,
    // a high and a low surrogate without their partner, and a control escape on a digit.
    // Punctuation after a backslash stands for itself, but an unknown letter does not.
    for (const char* text : {"ends\\", R"(\q)", R"(\x4)", R"(\u12)", R"(\uD83D)", R"(\uDE00x)", R"(\c1)"}) {
        EXPECT_THROW((void)S::RegexUnescape(text), S::UnescapeError) << text;
    }
}

}  // namespace
