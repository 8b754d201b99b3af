/*
 * Lets many threads call one TestServer at once and then compares the stored balances and counters
 * with what the clients were told, so an update that is lost or applied twice shows up as a wrong
 * total. The threads share only atomics and slots of their own, and the database is read after
 * they are all joined. Both tests finish with the server's own check of its books.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/src/quiz/quiz_progress.h"
#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;

TEST(ConcurrentPlayers, ManyPlayersPlayingAtOnceLoseNoUpdates) {
    TestServer server;
    constexpr int kPlayers = 24;
    constexpr int kRounds = 15;
    std::vector<std::thread> threads;
    // Each thread writes only the element of its own player and the vector is never resized, so
    // plain ints need no lock; they are read after the joins.
    std::vector<int> credited(kPlayers, 0);
    std::atomic<int> failures{0};
    for (int p = 0; p < kPlayers; ++p) {
        threads.emplace_back([&, p] {
            auto client = server.LoggedIn("dev-" + std::to_string(p));
            for (int round = 0; round < kRounds; ++round) {
                // p + round is at most 23 + 14 = 37, so the modulo never wraps and the 15 amounts
                // of a player all differ: player 3 submits 13 to 27.
                const int amount = 10 + (p + round) % 50;
                failures += client.Call("/api/quiz/questions").code != 0;
                failures += client.Call("/api/quiz/info").code != 0;
                const auto reward = client.Call("/api/reward/submit",
                                                {{"reward_type", 1}, {"reward", amount}, {"source", 2}});
                failures += reward.code != 0;
                credited[static_cast<std::size_t>(p)] += reward.code == 0 ? amount : 0;
                failures += client.Call("/api/quiz/result", {{"result", round % 4 == 3 ? 2 : 1}}).code != 0;
                failures += client.Call("/api/user/rv_v2", {{"type", 1}}).code != 0;
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(failures.load(), 0);
    for (int p = 0; p < kPlayers; ++p) {
        const auto player = server.PlayerOf("dev-" + std::to_string(p));
        EXPECT_EQ(server.BalancesOf(player).cash, credited[static_cast<std::size_t>(p)]);
        const auto counters = server.Database().Read(
            [&](QuizServer::Transaction& tx) { return QuizServer::QuizProgress::Read(tx, player); });
        EXPECT_EQ(counters.total, kRounds);
        // Result 2 is sent in rounds 3, 7 and 11, which is 15 / 4 = 3 rounds, leaving 12 right
        // answers.
        EXPECT_EQ(counters.right, kRounds - kRounds / 4);
    }
    server.ExpectBooksBalanced();
}

TEST(ConcurrentPlayers, TheSameRewardSubmittedFromManyConnectionsAtOnceIsCreditedOnce) {
    TestServer server;
    const std::string token = server.LoggedIn("dev-1").token;
    constexpr int kConnections = 12;
    std::atomic<int> accepted{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kConnections; ++i) {
        threads.emplace_back([&] {
            auto client = server.Client();
            // Sharing one token makes all the connections act for the same player, so their
            // identical submissions compete for a single credit.
            client.token = token;
            const auto reply =
                client.Call("/api/reward/submit", {{"reward_type", 1}, {"reward", 50}, {"source", 2}});
            reply.code == 0 ? ++accepted : ++refused;
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(accepted.load(), 1);
    EXPECT_EQ(refused.load(), kConnections - 1);
    EXPECT_EQ(server.BalancesOf(server.PlayerOf("dev-1")).cash, 50);
    server.ExpectBooksBalanced();
}
