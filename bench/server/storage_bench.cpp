// The storage path of a reward credit on its own: one Write unit with a ledger change,
// single-threaded and from many threads at once (grouped commits).

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "server/src/accounts/account_store.h"
#include "server/src/endpoint_family.h"
#include "server/src/ledger/ledger.h"

namespace {

// Measures how fast one-coin ledger credits commit, from one thread and from 64 at once.
// BenchDatabase opens a SQLite file in a temporary directory with the migrations of the endpoint
// families and creates the players, so the timed loops hold nothing but Write calls. In the
// threaded run each worker credits its own player, so the threads share the database but not a
// balance. The database must be closed before its directory is deleted, which the destructor does
// in that order.
struct BenchDatabase {
    std::filesystem::path dir;
    std::unique_ptr<QuizServer::Database> db;
    std::vector<QuizServer::PlayerId> players;

    explicit BenchDatabase(int playerCount) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quiz-bench-db-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        QuizServer::MigrationList migrations;
        for (const auto& family : QuizServer::AllFamilies()) {
            family->AddMigrations(migrations);
        }
        db = std::make_unique<QuizServer::Database>(dir / "db.sqlite3", migrations);
        for (int i = 0; i < playerCount; ++i) {
            players.push_back(db->Write([&](QuizServer::Transaction& tx) {
                return QuizServer::AccountStore::Create(tx, "bench-" + std::to_string(i), 0);
            }));
        }
    }
    ~BenchDatabase() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_CreditOneThread(benchmark::State& state) {
    BenchDatabase bench(1);
    for (auto _ : state) {
        bench.db->Write([&](QuizServer::Transaction& tx) {
            return QuizServer::Ledger::Change(tx, bench.players[0], QuizServer::Currency::Coin, 1, "bench",
                                              0);
        });
    }
    // Each iteration is one credit, so items per second reads as credits per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_CreditManyThreads(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    constexpr int kPerThread = 2000;
    BenchDatabase bench(threads);
    for (auto _ : state) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value because the loop goes on changing it while the workers start;
            // the rest outlives the threads, which are joined below.
            workers.emplace_back([&, t] {
                for (int i = 0; i < kPerThread; ++i) {
                    bench.db->Write([&](QuizServer::Transaction& tx) {
                        return QuizServer::Ledger::Change(tx, bench.players[static_cast<std::size_t>(t)],
                                                          QuizServer::Currency::Coin, 1, "bench", 0);
                    });
                }
            });
        }
        for (auto& w : workers) {
            w.join();
        }
    }
    // With 64 threads one iteration commits 64 * 2000 = 128000 credits.
    state.SetItemsProcessed(state.iterations() * threads * kPerThread);
}

}  // namespace

BENCHMARK(BM_CreditOneThread);
// The work happens on the worker threads, so wall time is used; the CPU time of the main thread
// would show little more than starting and joining.
BENCHMARK(BM_CreditManyThreads)->Arg(64)->UseRealTime()->Unit(benchmark::kMillisecond);
