#include "server/src/quiz/question_bank.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

const std::filesystem::path kData = std::filesystem::path(MQ_SOURCE_DIR) / "server" / "data";

nlohmann::json OneQuestion() {
    return {{"questions",
             {{{"id", 1},
               {"clip", "c01.mp4"},
               {"question", "这段片段出自哪部电影？"},
               {"point", "哪部电影"},
               {"right_answer", "雾港来信"},
               {"error_answers", {"星火邮局"}}}}}};
}

}  // namespace

TEST(QuestionBank, TheShippedBankHasOverAHundredQuestionsWithTwoOrFourAnswers) {
    const auto bank = QuizServer::QuestionBank::Load(kData / "questions.json", kData / "static" / "clips");
    EXPECT_GE(bank.Size(), 100u);
    std::set<std::string> clips;
    for (std::size_t i = 0; i < bank.Size(); ++i) {
        const auto& q = bank.ForPlayer(1, static_cast<std::int64_t>(i));
        EXPECT_TRUE(q.errorAnswers.size() == 1 || q.errorAnswers.size() == 3) << q.id;
        clips.insert(q.clip);
    }
    EXPECT_GE(clips.size(), 12u);
}

TEST(QuestionBank, EachPlayerMeetsEveryQuestionOncePerPassInAnOrderOfTheirOwn) {
    const auto bank = QuizServer::QuestionBank::Load(kData / "questions.json", kData / "static" / "clips");
    const auto n = static_cast<std::int64_t>(bank.Size());
    std::set<int> firstPass, secondPass;
    std::vector<int> orderA, orderB;
    for (std::int64_t i = 0; i < n; ++i) {
        firstPass.insert(bank.ForPlayer(7, i).id);
        secondPass.insert(bank.ForPlayer(7, n + i).id);
        orderA.push_back(bank.ForPlayer(7, i).id);
        orderB.push_back(bank.ForPlayer(8, i).id);
    }
    EXPECT_EQ(firstPass.size(), bank.Size());
    EXPECT_EQ(secondPass.size(), bank.Size());
    EXPECT_NE(orderA, orderB);
    EXPECT_EQ(bank.ForPlayer(7, 3).id, bank.ForPlayer(7, 3).id);  // stable
}

// The shuffles of recent passes are kept in a small table shared by the request threads:
// players whose entries collide, asked for at once, still each get their own order.
TEST(QuestionBank, PlayersAskedForAtOnceFromManyThreadsGetTheOrderAFreshBankGives) {
    const auto shared = QuizServer::QuestionBank::Load(kData / "questions.json", kData / "static" / "clips");
    constexpr int kThreads = 8;
    constexpr std::int64_t kPlayers = 3000;  // more than the table holds
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::int64_t player = 0; player < kPlayers; ++player) {
                seen[static_cast<std::size_t>(t)].push_back(shared.ForPlayer(player, player + t).id);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        const auto fresh =
            QuizServer::QuestionBank::Load(kData / "questions.json", kData / "static" / "clips");
        for (std::int64_t player = 0; player < kPlayers; ++player) {
            ASSERT_EQ(seen[static_cast<std::size_t>(t)][static_cast<std::size_t>(player)],
                      fresh.ForPlayer(player, player + t).id)
                << "player " << player << ", thread " << t;
        }
    }
}

TEST(QuestionBank, RefusesFaultyQuestions) {
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"three answers", "error_answers", {"甲", "乙"}},
        {"no wrong answer", "error_answers", nlohmann::json::array()},
        {"duplicate answer", "error_answers", {"雾港来信"}},
        {"point not in text", "point", "导演"},
        {"missing clip", "clip", "c99.mp4"},
        {"clip outside the folder", "clip", "../questions.json"},
        {"empty question", "question", ""},
        {"number as answer", "right_answer", 7},
    };
    for (const Case& c : cases) {
        auto json = OneQuestion();
        json["questions"][0][c.key] = c.value;
        EXPECT_THROW(QuizServer::QuestionBank::FromJson(json, kData / "static" / "clips"), std::runtime_error)
            << c.what;
    }
    auto twice = OneQuestion();
    twice["questions"].push_back(twice["questions"][0]);
    EXPECT_THROW(QuizServer::QuestionBank::FromJson(twice, kData / "static" / "clips"), std::runtime_error);
    EXPECT_NO_THROW(QuizServer::QuestionBank::FromJson(OneQuestion(), kData / "static" / "clips"));
}
