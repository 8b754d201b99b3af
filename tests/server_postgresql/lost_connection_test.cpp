// The database connections break under the server: requests are retried on new
// connections or refused with HTTP 503, never half done.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/src/ledger/ledger.h"
#include "server/src/quiz/quiz_progress.h"
#include "tests/server/support/test_server.h"

namespace {

using QuizServerTest::PgTestCluster;
using QuizServerTest::TestClient;
using QuizServerTest::TestServer;
using QuizServerTest::TestServerOptions;

struct Outcomes {
    std::atomic<int> credited{0};     // reward submits answered 0
    std::atomic<int> unavailable{0};  // answered 503
    std::atomic<int> other{0};        // anything else: a fault
};

// One player answers a question and claims its pass reward (30 fen), again and again.
void Play(TestServer& server, const std::string& device, const std::atomic<bool>& stop, Outcomes& out) {
    TestClient client = server.Client();
    while (client.token.empty() && !stop) {
        const auto login = client.Call("/api/user/login", {{"device_id", device}});
        if (login.code == 0) {
            client.token = login.Data()["token"];
        }
    }
    while (!stop) {
        const auto answer = client.Call("/api/quiz/result", {{"result", 1}});
        if (answer.status == 503) {
            ++out.unavailable;
            continue;
        }
        const auto claim =
            client.Call("/api/reward/submit", {{"reward_type", 1}, {"reward", 30}, {"source", 2}});
        if (claim.status == 503) {
            ++out.unavailable;
        } else if (claim.status == 200 && claim.code == 0) {
            ++out.credited;
        } else if (claim.status != 200 || answer.status != 200) {
            ++out.other;
        }
    }
}

// Every credit answered 0 is in the books; a 503 may have been committed (its commit's
// answer was lost) but never half: the ledger rows add up to the balances.
void ExpectCreditsKept(TestServer& server, const Outcomes& out) {
    server.ExpectBooksBalanced();
    const auto cash = server.Database().Read([](QuizServer::Transaction& tx) {
        QuizServer::Statement q = tx.Prepare("SELECT COALESCE(SUM(cash), 0) FROM players");
        q.Step();
        return q.Int(0);
    });
    EXPECT_GE(cash, 30 * out.credited.load());
    EXPECT_LE(cash, 30 * (out.credited.load() + out.unavailable.load()));
    EXPECT_EQ(out.other.load(), 0) << "every reply is the rule's answer or 503";
}

TEST(LostConnections, TerminatedBackendsAreReplacedWithoutLosingOrDoublingAWrite) {
    TestServer server;
    std::atomic<bool> stop{false};
    Outcomes out;
    std::vector<std::thread> players;
    for (int i = 0; i < 6; ++i) {
        players.emplace_back([&, i] { Play(server, "dev-" + std::to_string(i), stop, out); });
    }
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        PgTestCluster::Shared().TerminateConnections(server.DatabaseUrl());
    }
    stop = true;
    for (auto& t : players) {
        t.join();
    }
    EXPECT_GT(out.credited.load(), 0);
    ExpectCreditsKept(server, out);
}

TEST(LostConnections, AStoppedDatabaseIsAnswered503AndServedAgainOnceBack) {
    PgTestCluster cluster;  // its own: it is stopped in the middle
    TestServerOptions options;
    options.databaseUrl = cluster.CreateDatabase();
    TestServer server(options);
    auto client = server.LoggedIn("dev-outage");

    std::atomic<bool> stop{false};
    Outcomes out;
    std::vector<std::thread> players;
    for (int i = 0; i < 4; ++i) {
        players.emplace_back([&, i] { Play(server, "dev-" + std::to_string(i), stop, out); });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cluster.Stop();
    const auto during = client.Call("/api/user/info");
    EXPECT_EQ(during.status, 503);
    EXPECT_EQ(during.body, R"({"code":503,"message":"service unavailable"})");
    cluster.Start();
    stop = true;
    for (auto& t : players) {
        t.join();
    }
    EXPECT_GT(out.unavailable.load(), 0);
    EXPECT_EQ(client.Call("/api/user/info").code, 0) << "served again on new connections";
    ExpectCreditsKept(server, out);
}

}  // namespace
