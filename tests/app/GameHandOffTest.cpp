#include <gtest/gtest.h>

#include "app/shell/ClientSettings.hpp"
#include "app/shell/EmbeddedServer.hpp"
#include "app/shell/GameHandOff.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/WebRequest.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"
#include "server/src/core/log.h"
#include "tests/device/DeviceTestSupport.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace MovieQuiz {
namespace {

using Movie::Server::ServerManager;

struct TimeReply {
    int64_t current_time = 0;
};
MQ_JSON_RECORD(TimeReply, current_time)
struct LoginRecord {
    std::string device_id;
};
MQ_JSON_RECORD(LoginRecord, device_id)
struct LoginReply {
    std::string token;
};
MQ_JSON_RECORD(LoginReply, token)

template <class T, class Record>
Movie::Server::ServerResponse<T> Call(const std::string& api, Record record) {
    auto call = ServerManager::PostDataAsync<T>(api, std::move(record), false);
    WebRequestTesting::RunFramesUntil([&] { return call.IsCompleted(); }, 15);
    EXPECT_TRUE(call.IsCompletedSuccessfully()) << api;
    return call.IsCompletedSuccessfully() ? call.Result() : Movie::Server::ServerResponse<T>{};
}

TEST(GameHandOff, TheGamesServerClientAndTheEmbeddedServerShareTheGeneratedSecrets) {
    DeviceTest::TempDir dir;
    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::RealClock>());
    Engine::PlayerPrefs::Open(dir.path());
    ServerManager::Token().Reload();
    QuizServer::SetLogLevel(QuizServer::LogLevel::Error);

    const QuizServer::Settings secrets = LoadOrCreateEmbeddedSettings(dir.path() / "client.json");
    EmbeddedServer server;
    const QuizServer::Settings settings =
        PointAtEmbeddedServer(secrets, server.Start(secrets, dir.path() / "server"));
    HandSettingsToGame(settings);
    EXPECT_EQ(ServerManager::Settings().server_base_url, settings.server_base_url);
    EXPECT_EQ(ServerManager::Settings().privacy_policy_url, settings.privacy_policy_url);

    ServerManager::ServerTime() = Movie::Server::SyncTime();
    const auto time = Call<TimeReply>("/api/current_time", nullptr);
    ASSERT_EQ(time.code, 0) << time.message;
    ServerManager::ServerTime().SyncUnixTime(
        Movie::Server::RequireData(time, "/api/current_time").current_time);
    const auto login = Call<LoginReply>("/api/user/login", LoginRecord{"dev-app-handoff"});
    ASSERT_EQ(login.code, 0) << login.message;
    EXPECT_FALSE(Movie::Server::RequireData(login, "/api/user/login").token.empty())
        << "a login only passes when both sides sign and encrypt with the same secrets";

    Engine::WebRequest::CloseIdleConnections();
    server.Stop();
    Engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace MovieQuiz
