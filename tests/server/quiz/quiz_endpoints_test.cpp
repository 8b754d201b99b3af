#include <gtest/gtest.h>

#include <httplib.h>

#include "server/src/ledger/ledger.h"
#include "server/src/quiz/quiz_progress.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

TEST(QuizQuestions, GivesTheCurrentAndNextQuestionWithAClipOfThisServer) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto reply = client.Call("/api/quiz/questions");
    ASSERT_EQ(reply.code, 0) << reply.message;
    const auto& current = reply.Data()["current_question_info"];
    const auto& next = reply.Data()["next_question_info"];
    for (const auto* q : {&current, &next}) {
        EXPECT_FALSE((*q)["question"].get<std::string>().empty());
        EXPECT_TRUE((*q)["error_answers"].size() == 1 || (*q)["error_answers"].size() == 3);
        EXPECT_FALSE((*q)["right_answer"].get<std::string>().empty());
    }
    const std::string url = current["video_url"];
    const std::string prefix = "http://127.0.0.1:" + std::to_string(server.Port()) + "/prod/static/clips/";
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;

    httplib::Client http("127.0.0.1", server.Port());
    const auto clip = http.Get(url.substr(url.find("/prod/")));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->status, 200);
    EXPECT_GT(clip->body.size(), 10000u);
    EXPECT_EQ(clip->get_header_value("Content-Type"), "video/mp4");
}

TEST(QuizQuestions, AReportedResultMovesTheNextQuestionUp) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    const auto before = client.Call("/api/quiz/questions").Data();
    EXPECT_EQ(client.Call("/api/quiz/questions").Data(), before);  // fetching alone moves nothing
    ASSERT_EQ(client.Call("/api/quiz/result", {{"result", 2}}).code, 0);
    const auto after = client.Call("/api/quiz/questions").Data();
    EXPECT_EQ(after["current_question_info"], before["next_question_info"]);
}

TEST(QuizResult, CountsQuestionsRightAnswersAndStreaks) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    struct Step {
        int result;
        int total, right, streak;
    };
    const Step steps[] = {{1, 1, 1, 1}, {1, 2, 2, 2}, {2, 3, 2, 0}, {1, 4, 3, 1}};
    for (const Step& s : steps) {
        const auto reply = client.Call("/api/quiz/result", {{"result", s.result}});
        ASSERT_EQ(reply.code, 0) << reply.message;
        EXPECT_EQ(reply.Data()["total_quiz_count"], s.total);
        EXPECT_EQ(reply.Data()["right_quiz_count"], s.right);
        EXPECT_EQ(reply.Data()["continuous_right_count"], s.streak);
        EXPECT_EQ(reply.Data()["next_wheel_reward_need_count"], 5);
        EXPECT_EQ(reply.Data()["has_wheel_reward"], 0);
    }
    const auto info = client.Call("/api/quiz/info");
    EXPECT_EQ(info.Data()["total_quiz_count"], 4);
    EXPECT_EQ(info.Data()["continuous_right_count"], 1);
    const std::vector<std::string> keys = {"total_quiz_count",       "right_quiz_count",
                                           "stop_pass_reward",       "has_wheel_reward",
                                           "wheel_reward_lose_time", "next_wheel_reward_need_count",
                                           "continuous_right_count"};
    std::vector<std::string> actual;
    for (const auto& [key, value] : info.Data().items()) {
        actual.push_back(key);
    }
    EXPECT_EQ(actual, keys);
}

TEST(QuizResult, RefusesResultsOtherThanPassedOrFailed) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    for (const nlohmann::ordered_json& record :
         {nlohmann::ordered_json{{"result", 0}}, nlohmann::ordered_json{{"result", 3}},
          nlohmann::ordered_json{{"result", "1"}}, nlohmann::ordered_json{{"result", 1.5}},
          nlohmann::ordered_json{{"result", 4294967297LL}}, nlohmann::ordered_json::object()}) {
        EXPECT_EQ(client.Call("/api/quiz/result", record).code, 400) << record.dump();
    }
    EXPECT_EQ(client.Call("/api/quiz/info").Data()["total_quiz_count"], 0);
}

TEST(QuizResult, TheWheelChanceOpensAtTheNeedAndLapsesTenMinutesLater) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    for (int i = 0; i < 4; ++i) {
        client.Call("/api/quiz/result", {{"result", 1}});
    }
    const auto fifth = client.Call("/api/quiz/result", {{"result", 1}});
    const std::int64_t opened = server.Clock().NowSeconds();
    EXPECT_EQ(fifth.Data()["has_wheel_reward"], 1);
    EXPECT_EQ(fifth.Data()["wheel_reward_lose_time"], opened + 600);
    EXPECT_EQ(fifth.Data()["right_quiz_count"], fifth.Data()["next_wheel_reward_need_count"]);

    server.Clock().Advance(599);
    EXPECT_EQ(client.Call("/api/quiz/info").Data()["has_wheel_reward"], 1);
    server.Clock().Advance(1);
    const auto lapsed = client.Call("/api/quiz/info").Data();
    EXPECT_EQ(lapsed["has_wheel_reward"], 0);

    const auto sixth = client.Call("/api/quiz/result", {{"result", 1}}).Data();
    EXPECT_EQ(sixth["next_wheel_reward_need_count"], 25);  // 5 + the target of 6 questions
}

TEST(QuizResult, StopsPassRewardsOnceTheCashReachesTheLastTier) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    EXPECT_EQ(client.Call("/api/quiz/info").Data()["stop_pass_reward"], 0);
    const auto player = server.PlayerOf("dev-1");
    const int lastMax = server.Services().rewardTiers.Last().reward_max;
    server.Database().Write([&](QuizServer::Transaction& tx) {
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, lastMax * 100, "test", 0);
    });
    EXPECT_EQ(client.Call("/api/quiz/info").Data()["stop_pass_reward"], 1);
    EXPECT_EQ(client.Call("/api/quiz/result", {{"result", 1}}).Data()["stop_pass_reward"], 1);
}

TEST(QuizStreaks, TheDaysTopRunsAreLongestFirstThenEarliest) {
    TestServer server;
    struct Plan {
        const char* device;
        std::vector<int> results;
    };
    const Plan plans[] = {{"dev-a", {1, 1, 2, 1}}, {"dev-b", {1, 1, 1}}, {"dev-c", {1, 1}}, {"dev-d", {2}}};
    for (const Plan& plan : plans) {
        auto client = server.LoggedIn(plan.device);
        for (int result : plan.results) {
            ASSERT_EQ(client.Call("/api/quiz/result", {{"result", result}}).code, 0);
        }
        server.Clock().Advance(10);
    }
    const std::int64_t day = server.Services().timeZone.DayNumber(server.Clock().NowSeconds());
    const auto top = server.Database().Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::QuizProgress::TopStreaksOnDay(tx, day, 10); });
    ASSERT_EQ(top.size(), 3u);  // dev-d has no run
    EXPECT_EQ(top[0].player, server.PlayerOf("dev-b"));
    EXPECT_EQ(top[0].best, 3);
    EXPECT_EQ(top[1].player, server.PlayerOf("dev-a"));  // 2, reached before dev-c's 2
    EXPECT_EQ(top[2].player, server.PlayerOf("dev-c"));
    EXPECT_LT(top[1].reachedAt, top[2].reachedAt);
    server.Database().Read([&](QuizServer::Transaction& tx) {
        EXPECT_EQ(QuizServer::QuizProgress::BestStreakOnDay(tx, server.PlayerOf("dev-a"), day), 2);
        EXPECT_EQ(QuizServer::QuizProgress::BestStreakOnDay(tx, server.PlayerOf("dev-a"), day + 1), 0);
    });
}
