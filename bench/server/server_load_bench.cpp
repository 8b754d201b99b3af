// Question rounds against the game server (questions -> result -> reward) at 1 and 64
// connections, beside a trivial cpp-httplib server answering a fixed reply on the same
// machine. Request bodies are sealed before the clock starts so that both sides measure
// the server and the HTTP path, not the client's crypto.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include <memory>

#include "bench/server/load_harness.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "server/src/core/log.h"
#include "server/src/envelope/envelope_codec.h"
#include "server/src/http/server.h"
#include "server/src/rewards/reward_tiers.h"
#include "server/src/services.h"

namespace {

// Puts the same load on two loopback servers, the game server and a plain one with a constant
// reply, and reports rate, latency and errors. Each benchmark builds one request list per
// connection, hands the lists and a reply check to RunLoad, and passes the result to Report. The
// game lists can be built only while the server runs, because sealing a player's requests needs
// the token from a real login.
constexpr int kRoundsPerPlayer = 100;  // then the connection continues as a new player
constexpr std::size_t kWorkers = 96;  // of the fixed-reply server: one per connection

// 24 random bytes make 32 base64url characters, and as 24 is a multiple of 3 no padding arises.
std::string Secret() {
    return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));
}

struct GameServer {
    std::filesystem::path dir;
    QuizServer::Server server;
    std::unique_ptr<QuizServer::EnvelopeCodec> codec;
    int port = 0;

    GameServer() {
        // mkdtemp overwrites the six X in place, so the pattern must be a mutable string and not a
        // literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "quiz-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        QuizServer::SetLogLevel(QuizServer::LogLevel::Error);
        QuizServer::ServerOptions options;
        options.settings.server_base_url = "http://127.0.0.1:8787/prod";
        options.settings.envelope_signing_salt = Secret();
        options.settings.payload_key = Secret();
        options.settings.form_signing_salt = Secret();
        options.dataDir = dir;
        // The client side seals and opens with the same salt and key that the server is started
        // with; with other values neither could read the other's envelopes.
        codec = std::make_unique<QuizServer::EnvelopeCodec>(options.settings.envelope_signing_salt,
                                                            options.settings.payload_key);
        port = server.Start(options);
    }
    // The server stops before its data directory is removed. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    ~GameServer() {
        server.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string Login(const std::string& device) {
        // The login goes over a connection of its own, sealed with an empty token because the
        // reply is what supplies the token.
        httplib::Client http("127.0.0.1", port);
        const auto res = http.Post("/prod/api/user/login",
                                   codec->SealRequest({{"device_id", device}}, "", std::time(nullptr)),
                                   "application/json");
        return codec->OpenReply(res->body).data.value()["token"];
    }

    // One player's rounds: the reward of each is the largest single pass reward of the
    // tier the player's cash is in at that point, as the game would draw it.
    void AppendPlayer(std::vector<Request>& out, const std::string& device) {
        const std::string token = Login(device);
        const auto& tiers = server.GetServices().rewardTiers;
        const std::int64_t t = std::time(nullptr);
        std::int64_t cash = 0;
        for (int round = 0; round < kRoundsPerPlayer; ++round) {
            // Cash is tracked here from 0 instead of being asked from the server, so the whole
            // list can be sealed ahead. Each amount is added before the next round looks up its
            // tier.
            const std::int64_t amount = tiers.ForCash(cash).MaxPassRewardFen();
            cash += amount;
            out.push_back({"/prod/api/quiz/questions", codec->SealRequest(nullptr, token, t)});
            out.push_back(
                {"/prod/api/reward/submit",
                 codec->SealRequest({{"reward_type", 1}, {"reward", amount}, {"source", 2}}, token, t)});
            out.push_back({"/prod/api/quiz/result", codec->SealRequest({{"result", 1}}, token, t)});
        }
    }
};

struct FixedReplyServer {
    httplib::Server http;
    std::thread listener;
    int port = 0;
    // 33 characters of JSON, 300 of filler and 2 to close make a 335 byte body.
    const std::string reply = R"({"code":0,"message":"ok","data":")" + std::string(300, 'A') + "\"}";

    FixedReplyServer() {
        // cpp-httplib keeps a pool thread on a connection while it is alive, so with fewer threads
        // than the 64 connections some of them would wait for others to end.
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
        http.set_tcp_nodelay(true);
        // The single-connection run sends 20 * 100 * 3 = 6000 requests over its connection, and a
        // low limit would add reconnects to the measurement.
        http.set_keep_alive_max_count(1000000);
        http.Post("/prod/api/fixed", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(reply, "application/json");
        });
        // Binding comes before the thread starts, so the port is known here and the listener only
        // has to accept.
        port = http.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) {
            std::this_thread::yield();
        }
    }
    ~FixedReplyServer() {
        // stop() makes listen_after_bind return, which lets the join finish; a std::thread
        // destroyed while joinable would terminate the program.
        http.stop();
        listener.join();
    }
};

void Report(benchmark::State& state, const LoadResult& r) {
    state.SetIterationTime(r.seconds);
    state.counters["req_per_s"] = static_cast<double>(r.requests) / r.seconds;
    state.counters["p50_us"] = r.p50Micros;
    state.counters["p99_us"] = r.p99Micros;
    state.counters["requests"] = static_cast<double>(r.requests);
    state.counters["errors"] = static_cast<double>(r.errors);
    state.counters["cpu_us_per_req"] = r.cpuMicrosPerRequest;
}

// With 300 requests per player, one connection sends 20 * 300 = 6000 requests and 64 connections
// send 64 * 4 * 300 = 76800.
int PlayersPerConnection(int connections) {
    return connections == 1 ? 20 : 4;
}

void BM_QuestionRounds(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    GameServer game;
    for (auto _ : state) {
        // Logins and sealing belong to the preparation. The reported time is the one Report sets
        // from the RunLoad result.
        state.PauseTiming();
        std::vector<std::vector<Request>> plan(static_cast<std::size_t>(connections));
        for (int c = 0; c < connections; ++c) {
            for (int p = 0; p < PlayersPerConnection(connections); ++p) {
                // The connection and player numbers in the device id keep the players of one plan
                // apart.
                game.AppendPlayer(plan[static_cast<std::size_t>(c)],
                                  "bench-" + std::to_string(state.iterations()) + "-" + std::to_string(c) +
                                      "-" + std::to_string(p));
            }
        }
        state.ResumeTiming();
        // rfind with position 0 tests only the start of the body, a cheap check for code 0 that
        // parses no JSON while the load runs.
        const auto result = RunLoad(
            game.port, plan, [](const std::string& body) { return body.rfind(R"({"code":0,)", 0) == 0; });
        Report(state, result);
    }
}

void BM_FixedReplyBaseline(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    FixedReplyServer fixed;
    // The same number of requests of the same size as the game run.
    const std::string body(420, 'x');
    for (auto _ : state) {
        std::vector<std::vector<Request>> plan(static_cast<std::size_t>(connections));
        for (auto& list : plan) {
            list.assign(static_cast<std::size_t>(PlayersPerConnection(connections) * kRoundsPerPlayer * 3),
                        Request{"/prod/api/fixed", body});
        }
        Report(state, RunLoad(fixed.port, plan, [](const std::string& reply) { return !reply.empty(); }));
    }
}

}  // namespace

BENCHMARK(BM_FixedReplyBaseline)
    ->Arg(1)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestionRounds)->Arg(1)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
