// The start-up's server calls — clock, login, user record, reward tiers — through the
// game's ServerManager, against the local game server on loopback, and the same four
// exchanges as bare keep-alive round trips (envelope sealed and opened, nothing else).
// Compare the two rows as a ratio (target: the game's sequence within 3 × the bare
// round trips), with --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/SDKBridge/Bridge.hpp"
#include "server/src/envelope/envelope_codec.h"
#include "tests/support/TestWorld.hpp"

namespace {

using Movie::Server::ServerManager;
using Json = nlohmann::ordered_json;

constexpr const char* kDeviceId = "bench-device-0001";

// The test world with a local server (system clock), the SDK channel, and the game's
// settings for that server. Each benchmark makes its own, outside the timed loop, so
// that the other game benchmarks of this program can make theirs.
struct World {
    World() : world(Options()) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        ServerManager::Token().Reload();
        SDKBridge::Bridge::Instance();  // on Android it brings the SDK channel component
        const Movie::Server::ServerSettings settings =
            Movie::Server::LoadServerSettings(world.SettingsFile());
        codec =
            std::make_unique<QuizServer::EnvelopeCodec>(settings.envelope_signing_salt, settings.payload_key);
        ServerManager::SetSettings(settings);
    }
    static TestSupport::TestWorldOptions Options() {
        TestSupport::TestWorldOptions options;
        options.server = true;
        return options;
    }

    TestSupport::TestWorld world;
    std::unique_ptr<QuizServer::EnvelopeCodec> codec;
};

// Runs frames the way the app does between them: idle until the network has news or
// the frame budget is spent.
template <class T>
bool RunToEnd(const Engine::Task<T>& task) {
    auto& loop = Engine::FrameLoop::Instance();
    while (!task.IsCompleted()) {
        loop.RunFrame();
        if (!task.IsCompleted()) {
            Engine::WebRequest::WaitForNetwork(1.0 / 60.0);
        }
    }
    return task.IsCompletedSuccessfully();
}

void BM_GameLoginSequence(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        ServerManager::Token().SetValue("");  // a fresh install logs in
        Engine::Task<bool> time = ServerManager::Initialize();
        Engine::Task<bool> login =
            (RunToEnd(time) && time.Result()) ? ServerManager::LoginAsync() : Engine::Task<bool>();
        if (!login.IsValid() || !RunToEnd(login) || !login.Result()) {
            state.SkipWithError("the login sequence failed");
            return;
        }
        Engine::Task<std::optional<Movie::Server::RewardConfigsResponse>> tiers =
            ServerManager::RemoteRewardConfig();
        if (!RunToEnd(tiers) || !tiers.Result()) {
            state.SkipWithError("the reward tiers failed");
            return;
        }
        benchmark::DoNotOptimize(tiers.Result()->reward_config.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameLoginSequence)->Unit(benchmark::kMicrosecond)->UseRealTime();

size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The same four exchanges with one keep-alive curl handle: seal, POST, open.
class RawClient {
public:
    explicit RawClient(World& world)
        : m_world(world),
          m_easy(curl_easy_init()),
          m_headers(curl_slist_append(nullptr, "Content-Type: application/json")) {
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, 3000L);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_reply);
    }
    ~RawClient() {
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_easy);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    QuizServer::OpenedReply Call(const std::string& path, const Json& record, const std::string& token) {
        World& world = m_world;
        const std::string url = world.world.ServerBaseUrl() + path;
        const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        const std::string body = world.codec->SealRequest(record, token, now);
        m_reply.clear();
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        if (curl_easy_perform(m_easy) != CURLE_OK) {
            throw std::runtime_error("raw exchange failed");
        }
        return world.codec->OpenReply(m_reply);
    }

private:
    World& m_world;
    CURL* m_easy;
    curl_slist* m_headers;
    std::string m_reply;
};

void BM_RawRoundTrips(benchmark::State& state) {
    World world;
    RawClient client(world);
    for (auto _ : state) {
        client.Call("/api/current_time", nullptr, "");
        const QuizServer::OpenedReply login = client.Call("/api/user/login", {{"device_id", kDeviceId}}, "");
        if (login.code != 0 || !login.data) {
            state.SkipWithError("raw login failed");
            return;
        }
        const std::string token = (*login.data)["token"];
        const QuizServer::OpenedReply user =
            client.Call("/api/user/info", {{"android_id", "0123456789abcdef"}}, token);
        const QuizServer::OpenedReply tiers = client.Call("/api/config", nullptr, token);
        benchmark::DoNotOptimize(user.code + tiers.code);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawRoundTrips)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
