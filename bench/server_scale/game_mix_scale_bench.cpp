// BM_GameMix: a thousand simulated players (register, bind WeChat, question rounds with their pass
// rewards, a withdrawal) against 1, 2 and 4 quiz-server processes on one PostgreSQL
// database, and against one process on its SQLite file. Every reply must be code 0; the
// ledger is checked afterwards (each player's ledger rows add up to the balances).
// BM_QuestionReads: 64 connections of players reading their questions (one read and the
// replay record a request) against one process on SQLite.
//
// The servers are the built quiz-server program (QUIZ_SERVER_PROGRAM overrides it, e.g.
// to compare an older build side by side); the PostgreSQL cluster is a throwaway one in a
// temporary directory, as the tests use.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "server/src/endpoint_family.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/envelope/seen_envelopes.h"
#include "server/src/storage/open_database.h"

namespace {

namespace fs = std::filesystem;

// Drives real server processes with simulated players and reports throughput, latency, server CPU
// and ledger consistency. RunMix writes a settings file, starts the processes, spreads the players
// over client threads that each run PlayConnection, then stops the servers and lets
// LedgerMismatches read the database they left behind. The client codec and the servers share the
// same secrets through that settings file. PostgreSQL runs use one cluster, started on first need,
// with a new database for each run.
constexpr int kPlayers = 1000;
constexpr int kRounds = 8;  // questions -> result -> pass reward
// With its login a player makes 31 requests, so a run without errors sends 31000.
constexpr int kQuestionReads = 30;

std::string Secret() {
    return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));
}

std::string Program() {
    // The environment variable wins; without it the path set at build time is used.
    const char* chosen = std::getenv("QUIZ_SERVER_PROGRAM");
    return chosen != nullptr ? chosen : MQ_QUIZ_SERVER_PROGRAM;
}

int Run(const std::string& command) {
    return std::system(command.c_str());
}

// The throwaway cluster of the whole program.
struct Cluster {
    // The process id in the name keeps two bench programs running at once from sharing a state
    // file.
    fs::path state = fs::temp_directory_path() / ("quiz-bench-pg-" + std::to_string(getpid()));
    int port = 0;
    std::string script = std::string(MQ_SOURCE_DIR) + "/tests/server/support/pg_test_cluster.sh";
    Cluster() {
        if (Run("'" + script + "' start '" + state.string() + "'") != 0) {
            throw std::runtime_error("cannot start a PostgreSQL cluster");
        }
        // The start script leaves the cluster's directory and port in the state file. The
        // directory is read only to get past it to the port.
        std::ifstream in(state);
        std::string dir;
        in >> dir >> port;
    }
    ~Cluster() { Run("'" + script + "' stop '" + state.string() + "'"); }
    std::string Url(const std::string& db) const {
        return "postgresql://postgres@127.0.0.1:" + std::to_string(port) + "/" + db;
    }
    static Cluster& Get() {
        // A function-local static starts the cluster on the first call and stops it at program
        // exit, so a run of only SQLite cases starts no PostgreSQL.
        static Cluster cluster;
        return cluster;
    }
};

// Owns one server child process from fork to wait. The constructor returns once the child has
// printed its address, so a constructed object has a usable port, and Stop or the destructor ends
// the child and reaps it.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe");
        }
        const std::string program = Program();
        m_pid = fork();
        if (m_pid == 0) {
            // The child's standard output becomes the pipe's write end; both original descriptors
            // are then surplus and are closed before the program is replaced.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            // execv finds the end of the argument list by this null pointer.
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers inherited from the
            // parent, which could otherwise stop the PostgreSQL cluster the parent still uses.
            _exit(127);
        }
        // The parent must give up its write end, or read would never see end of file when the
        // child dies without printing a line.
        close(out[1]);
        std::string line;
        char c;
        // Reading up to the first newline also serves as the wait for the server to be ready. If
        // the child exits early, the line stays empty or partial and the prefix check below
        // throws.
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line.push_back(c);
        }
        close(out[0]);
        const auto slash = line.find('/', std::string("listening on http://").size());
        const auto colon = line.rfind(':', slash);
        if (line.rfind("listening on", 0) != 0) {
            throw std::runtime_error("quiz-server did not start: " + line);
        }
        port = std::stoi(line.substr(colon + 1, slash - colon - 1));
    }
    ~ServerProcess() { Stop(); }
    // Stops the process; returns the CPU seconds it used.
    double Stop() {
        // A second call, such as the destructor's after an explicit Stop, returns 0, so CPU time
        // is not counted twice and no signal goes to a process id that may have been reused.
        if (m_pid < 0) {
            return 0;
        }
        kill(m_pid, SIGTERM);
        // wait4 blocks until the child has exited and fills in its resource use over its whole
        // life, start-up and shutdown included.
        rusage usage{};
        wait4(m_pid, nullptr, 0, &usage);
        m_pid = -1;
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
        };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    int port = 0;

private:
    pid_t m_pid = -1;
};

// Results of one connection. One thread writes each Outcome and they are merged after the join, so
// no lock is needed.
struct Outcome {
    std::vector<double> latencies;
    std::size_t errors = 0;
};

// One connection plays its players one after the other, each request built from the
// replies before it (token, nonce), as the game does.
// `questionsOnly`: each player logs in, then only reads its questions (a read and the
// replay record per request: the request path of the cheapest game endpoint).
void PlayConnection(int port, const QuizServer::EnvelopeCodec& codec, const std::vector<int>& players,
                    const std::string& run, bool questionsOnly, Outcome& out) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    http.set_read_timeout(30);
    std::string token;
    // The token is captured by reference, so each call seals with its current value: empty for the
    // login, the player's own afterwards.
    auto call = [&](const char* path,
                    const nlohmann::ordered_json& record) -> std::optional<nlohmann::ordered_json> {
        const std::string body = codec.SealRequest(record, token, std::time(nullptr));
        // The clock starts after sealing and stops before the reply is opened, so the client's
        // crypto stays out of the latency.
        const auto t0 = std::chrono::steady_clock::now();
        const auto res = http.Post(std::string("/prod") + path, body, "application/json");
        out.latencies.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        // The latency is already recorded by now, so failed requests count in the totals and
        // percentiles as well as in errors.
        if (!res || res->status != 200) {
            ++out.errors;
            return std::nullopt;
        }
        try {
            auto reply = codec.OpenReply(res->body);
            if (reply.code != 0) {
                ++out.errors;
                return std::nullopt;
            }
            // A reply without data becomes an empty object, so callers can tell success from
            // nullopt.
            return reply.data.value_or(nlohmann::ordered_json::object());
        } catch (const std::exception&) {
            ++out.errors;
            return std::nullopt;
        }
    };
    for (const int p : players) {
        // The previous player's token must go before this login is sealed.
        token.clear();
        const std::string id = run + "-" + std::to_string(p);
        const auto login = call("/api/user/login", {{"device_id", "dev-" + id}});
        // call has already counted the failure. Without a token the player's other requests would
        // be pointless, so it is left out.
        if (!login) {
            continue;
        }
        token = (*login)["token"];
        if (questionsOnly) {
            for (int r = 0; r < kQuestionReads; ++r) {
                call("/api/quiz/questions", nullptr);
            }
            continue;
        }
        const std::string androidId = "a-" + id;
        call("/api/user/info", {{"android_id", androidId}});
        if (const auto sign = call("/api/user/wechat/sign", nullptr)) {
            const std::string text = (*sign)["sign"];
            // From "app=x&nonce=ab12&ts=1" the value starts at 6 + 6 = 12 and ends at the '&' at
            // 16, giving "ab12". If no '&' follows, the rest of the text is taken.
            const auto at = text.find("nonce=") + 6;
            const std::string nonce = text.substr(at, text.find('&', at) - at);
            call("/api/user/wechat/bind", {{"auth_code", "wx-o" + id + "-" + nonce}});
        }
        // A full player makes login, info, sign, bind, 8 * 3 round requests and a withdrawal, 29
        // in all. The rounds submit 8 * 30 = 240 in rewards before the withdrawal.
        for (int r = 0; r < kRounds; ++r) {
            call("/api/quiz/questions", nullptr);
            call("/api/quiz/result", {{"result", 1}});
            call("/api/reward/submit", {{"reward_type", 1}, {"reward", 30}, {"source", 2}});
        }
        call("/api/withdraw_v3", {{"sku_id", 1}, {"android_id", androidId}});
    }
}

// Players whose ledger rows do not add up to their balances.
std::int64_t LedgerMismatches(const QuizServer::DatabaseLocation& where) {
    // Opening the database needs the migration list, built from the endpoint families with those
    // of SeenEnvelopes added separately.
    QuizServer::MigrationList migrations;
    for (const auto& family : QuizServer::AllFamilies()) {
        family->AddMigrations(migrations);
    }
    QuizServer::SeenEnvelopes::AddMigrations(migrations);
    auto db = QuizServer::OpenDatabase(where, migrations, 2);
    return db->Read([](QuizServer::Transaction& tx) {
        // COALESCE turns the missing sum of a player without ledger rows into 0; a comparison with
        // NULL would leave that player out of the count. Cash 240 against rows adding up to 210
        // counts, and a player wrong in both currencies counts once.
        QuizServer::Statement q = tx.Prepare(
            "SELECT COUNT(*) FROM players p WHERE"
            " p.cash <> (SELECT COALESCE(SUM(delta), 0) FROM ledger_entries e"
            "            WHERE e.player_id = p.id AND e.currency = 'cash')"
            " OR p.coin <> (SELECT COALESCE(SUM(delta), 0) FROM ledger_entries e"
            "               WHERE e.player_id = p.id AND e.currency = 'coin')");
        // A COUNT query yields exactly one row, so the result can be read after a single step.
        q.Step();
        return q.Int(0);
    });
}

// range(0): processes (0: one process on SQLite), range(1): connections.
void RunMix(benchmark::State& state, bool questionsOnly) {
    const int processes = static_cast<int>(state.range(0));
    const int connections = static_cast<int>(state.range(1));
    const bool sqlite = processes == 0;
    // The counter lives across calls, so each run gets its own directory, database name and device
    // ids, such as r1 and then r2.
    static int runs = 0;
    const std::string run = "r" + std::to_string(++runs);

    const fs::path dir = fs::temp_directory_path() / ("quiz-bench-mix-" + std::to_string(getpid()) + run);
    fs::create_directories(dir);
    QuizServer::Settings settings;
    settings.server_base_url = "http://127.0.0.1:8787/prod";
    settings.envelope_signing_salt = Secret();
    settings.payload_key = Secret();
    settings.form_signing_salt = Secret();
    const fs::path config = dir / "settings.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a server reads it.
    std::ofstream(config) << nlohmann::json{{"server_base_url", settings.server_base_url},
                                            {"envelope_signing_salt", settings.envelope_signing_salt},
                                            {"payload_key", settings.payload_key},
                                            {"form_signing_salt", settings.form_signing_salt}}
                                 .dump();
    // The file holds the signing salts and the payload key, so access is limited to its owner.
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
    QuizServer::DatabaseLocation where{{}, dir / "data" / "quiz-server.sqlite3"};
    if (!sqlite) {
        const std::string db = "bench_" + std::to_string(getpid()) + "_" + run;
        // The first Cluster::Get() starts the cluster here, well before the clock runs.
        Run("psql -q -h 127.0.0.1 -p " + std::to_string(Cluster::Get().port) +
            " -U postgres -c 'CREATE DATABASE " + db + "' postgres");
        where.url = Cluster::Get().Url(db);
    }
    QuizServer::EnvelopeCodec codec(settings.envelope_signing_salt, settings.payload_key);

    for (auto _ : state) {
        std::vector<std::unique_ptr<ServerProcess>> servers;
        const int count = sqlite ? 1 : processes;
        // Each keep-alive connection holds a request thread of its process.
        const int workers = std::max(96, connections / count + 8);
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> args{"--config", config.string(), "--listen", "127.0.0.1:0"};
            if (sqlite) {
                args.insert(args.end(), {"--data-dir", (dir / "data").string()});
            } else {
                args.insert(args.end(), {"--database", where.url});
            }
            // 256 connections ask for 256 + 8 = 264 workers on one process and 128 + 8 = 136 on
            // each of two. With four, 64 + 8 = 72 is raised to 96 and the option is left out.
            if (workers > 96) {
                args.insert(args.end(), {"--workers", std::to_string(workers)});
            }
            servers.push_back(std::make_unique<ServerProcess>(args));
        }
        std::vector<std::vector<int>> players(static_cast<std::size_t>(connections));
        for (int p = 0; p < kPlayers; ++p) {
            // Players are dealt out in turn: with 256 connections the first 232 get 4 players and
            // the other 24 get 3.
            players[static_cast<std::size_t>(p % connections)].push_back(p);
        }
        // Sized before the threads start, so the references they hold into it stay valid.
        std::vector<Outcome> outcomes(static_cast<std::size_t>(connections));
        std::vector<std::thread> threads;
        const auto started = std::chrono::steady_clock::now();
        for (int c = 0; c < connections; ++c) {
            threads.emplace_back([&, c] {
                // Connections go to the processes in turn, so two processes get 128 of the 256
                // each.
                PlayConnection(servers[static_cast<std::size_t>(c % count)]->port, codec,
                               players[static_cast<std::size_t>(c)], run, questionsOnly,
                               outcomes[static_cast<std::size_t>(c)]);
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        double serverCpu = 0;
        for (auto& server : servers) {
            // The CPU figure covers each server's whole life, because Stop returns the total of
            // the process.
            serverCpu += server->Stop();  // SQLite: the file is read after its process ended
        }
        servers.clear();

        std::vector<double> all;
        std::size_t errors = 0;
        for (auto& o : outcomes) {
            all.insert(all.end(), o.latencies.begin(), o.latencies.end());
            errors += o.errors;
        }
        std::sort(all.begin(), all.end());
        state.SetIterationTime(seconds);
        state.counters["req_per_s"] = static_cast<double>(all.size()) / seconds;
        // Latencies are in microseconds and sorted, hence the division by 1000. With 29000 of them
        // the median is at index 14500 and the 99th percentile at 28710.
        state.counters["p50_ms"] = all.empty() ? 0 : all[all.size() / 2] / 1000;
        state.counters["p99_ms"] =
            all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)] / 1000;
        state.counters["requests"] = static_cast<double>(all.size());
        state.counters["errors"] = static_cast<double>(errors);
        // CPU of the server processes per request: less at the mercy of the machine's load.
        state.counters["server_cpu_us_per_req"] =
            all.empty() ? 0 : serverCpu * 1e6 / static_cast<double>(all.size());
        // Read after the servers have stopped, so no request can change a balance between the
        // sums.
        state.counters["ledger_mismatches"] = static_cast<double>(LedgerMismatches(where));
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_GameMix(benchmark::State& state) {
    RunMix(state, false);
}

void BM_QuestionReads(benchmark::State& state) {
    RunMix(state, true);
}

}  // namespace

BENCHMARK(BM_QuestionReads)
    ->ArgNames({"processes", "connections"})
    ->Args({0, 64})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The zero case is one process on SQLite; the other three keep 256 connections and vary only the
// number of processes on PostgreSQL.
BENCHMARK(BM_GameMix)
    ->ArgNames({"processes", "connections"})
    ->Args({0, 64})
    ->Args({1, 256})
    ->Args({2, 256})
    ->Args({4, 256})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
