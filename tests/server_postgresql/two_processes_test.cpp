// Two quiz-server processes on one PostgreSQL database, as behind a load balancer.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "server/src/accounts/account_store.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/endpoint_family.h"
#include "server/src/envelope/seen_envelopes.h"
#include "server/src/quiz/quiz_progress.h"
#include "server/src/storage/open_database.h"
#include "tests/server/economy/economy_test_support.h"
#include "tests/server/support/server_program.h"

namespace {

using QuizServerTest::TestClient;

// These steps must agree with the ones the server programs apply to the same database, since
// opening it with a step that differs from the applied one fails.
QuizServer::MigrationList ServerMigrations() {
    QuizServer::MigrationList migrations;
    for (const auto& family : QuizServer::AllFamilies()) {
        family->AddMigrations(migrations);
    }
    QuizServer::SeenEnvelopes::AddMigrations(migrations);
    return migrations;
}

// Runs two server programs on one fresh database and opens that database a third time for the
// test's own reads and writes. The members initialize in the order they are declared: codec takes
// its salt and key from settings, so settings must stay above it.
struct TwoProcesses : ::testing::Test {
    TwoProcesses() {
        // One settings file for both programs gives them the same salts and key, so a body signed
        // by codec can be sent to either.
        const std::string config = QuizServerTest::WriteSettingsFile(dir.path(), settings);
        // Both start at once on the empty database: one applies the schema, the other waits.
        for (int i = 0; i < 2; ++i) {
            // Their log (the refused replays) goes to a file of the test's folder.
            programs.push_back(std::make_unique<QuizServerTest::ServerProgram>(
                std::vector<std::string>{"--config", config, "--listen", "127.0.0.1:0", "--database", url},
                dir.path() / ("server-" + std::to_string(i) + ".log")));
        }
        for (auto& program : programs) {
            // Port 0 in --listen lets the system choose a free port, so the real one is known only
            // from the program itself. ports keeps the order of programs.
            ports.push_back(program->ReadPort());
        }
        database = QuizServer::OpenDatabase({url, {}}, ServerMigrations(), 4);
    }
    ~TwoProcesses() override {
        // Both programs and the test's own connections must be gone before the drop, because open
        // sessions block it.
        programs.clear();
        database.reset();
        QuizServerTest::PgTestCluster::Shared().DropDatabase(url);
    }

    // Each call makes a new client without a login: the caller logs it in or hands it a token.
    TestClient Client(int process) {
        return TestClient("http://127.0.0.1:" + std::to_string(ports[static_cast<std::size_t>(process)]),
                          "/prod", codec, clock);
    }
    // The device must have logged in before; value() throws when no account is found.
    std::int64_t PlayerOf(const std::string& device) {
        return database->Read([&](QuizServer::Transaction& tx) {
            return QuizServer::AccountStore::FindByDevice(tx, device).value().id;
        });
    }
    void ExpectBooksBalance(std::int64_t player) {
        database->Read([&](QuizServer::Transaction& tx) {
            const auto balances = QuizServer::Ledger::Read(tx, player);
            EXPECT_GE(balances.cash, 0);
            EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, player, QuizServer::Currency::Cash), balances.cash);
            EXPECT_EQ(QuizServer::Ledger::LedgerSum(tx, player, QuizServer::Currency::Coin), balances.coin);
        });
    }

    QuizServerTest::TempDir dir;
    QuizServer::Settings settings = QuizServerTest::MakeTestSettings();
    // Starts at the real time because the programs run on their own clocks and the time in an
    // envelope must be near theirs.
    QuizServer::ManualClock clock{std::time(nullptr)};
    QuizServer::EnvelopeCodec codec{settings.envelope_signing_salt, settings.payload_key};
    std::string url = QuizServerTest::PgTestCluster::Shared().CreateDatabase();
    std::vector<std::unique_ptr<QuizServerTest::ServerProgram>> programs;
    std::vector<int> ports;
    std::unique_ptr<QuizServer::Database> database;
};

TEST_F(TwoProcesses, TheSameSignedRequestSentToBothIsAcceptedOnce) {
    ASSERT_GT(ports[0], 0);
    ASSERT_GT(ports[1], 0);
    auto first = Client(0);
    first.Login("dev-twice");
    constexpr int kRequests = 20;
    std::vector<std::string> bodies;
    for (int i = 0; i < kRequests; ++i) {
        // Signed before the threads start, so that both senders post the very same bytes: 20
        // envelopes, 40 posts.
        bodies.push_back(first.BuildBody({{"result", 1}}, first.token, clock.NowSeconds()));
    }
    // One slot for each thread, so the counts need no lock; they are read after the joins.
    std::vector<int> accepted(2, 0);
    std::vector<std::thread> senders;
    for (int process = 0; process < 2; ++process) {
        senders.emplace_back([&, process] {
            auto client = Client(process);
            for (const auto& body : bodies) {
                const auto reply = client.PostRaw("/api/quiz/result", body);
                EXPECT_EQ(reply.status, 200);
                // A refused replay still arrives with HTTP 200, and only its code tells it from an
                // accepted one.
                accepted[static_cast<std::size_t>(process)] += reply.code == 0 ? 1 : 0;
            }
        });
    }
    for (auto& t : senders) {
        t.join();
    }
    // Which process accepts an envelope depends on the race, so only the sum is fixed: 7 and 13
    // pass as well as 20 and 0.
    EXPECT_EQ(accepted[0] + accepted[1], kRequests);
    const auto counters = database->Read([&](QuizServer::Transaction& tx) {
        return QuizServer::QuizProgress::Read(tx, PlayerOf("dev-twice"));
    });
    EXPECT_EQ(counters.total, kRequests) << "each envelope counted once";
}

TEST_F(TwoProcesses, WithdrawalsRacingFromBothNeverOverdrawTheLedger) {
    ASSERT_GT(ports[0], 0);
    ASSERT_GT(ports[1], 0);
    auto client = Client(0);
    client.Login("dev-race");
    const auto player = PlayerOf("dev-race");
    ASSERT_EQ(client.Call("/api/user/info", {{"android_id", "a-1"}}).code, 0);
    ASSERT_EQ(EconomyTest::BindWeChat(client, "oRace").code, 0);
    // Sets up the counters and the cash directly instead of playing 200 questions. The cash goes
    // through Ledger::Change so that the ledger sum still matches the balance at the end. 10000
    // fen are 100 yuan.
    database->Write([&](QuizServer::Transaction& tx) {
        QuizServer::QuizCounters c;
        c.total = c.right = 200;  // the regular items' requirement
        c.nextWheelNeed = 1000;
        QuizServer::QuizProgress::Save(tx, player, c);
        QuizServer::Ledger::Change(tx, player, QuizServer::Currency::Cash, 10000, "test.grant", 0);
    });
    // Four withdrawals of 50 yuan (sku 7) at once, two through each process: the cash
    // covers two of them.
    std::vector<int> codes(4, -1);
    std::vector<std::thread> racers;
    for (int i = 0; i < 4; ++i) {
        racers.emplace_back([&, i] {
            // Racers 0 and 2 use the first process, 1 and 3 the second. They share one token,
            // obtained from the first process, so all four draw on the same player's cash.
            auto racer = Client(i % 2);
            racer.token = client.token;
            codes[static_cast<std::size_t>(i)] =
                racer.Call("/api/withdraw_v3", {{"sku_id", 7}, {"android_id", "a-1"}}).code;
        });
    }
    for (auto& t : racers) {
        t.join();
    }
    // Two withdrawals of 5000 fen use up the 10000 exactly. The other two must fail for lack of
    // cash and not for another reason, and the balance ends at 0.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), QuizServer::EconomyCode::kNotEnoughCash), 2);
    EXPECT_EQ(database->Read(
                  [&](QuizServer::Transaction& tx) { return QuizServer::Ledger::Read(tx, player).cash; }),
              0);
    ExpectBooksBalance(player);
}

}  // namespace
