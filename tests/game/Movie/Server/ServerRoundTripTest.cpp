#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/crypto/base64.h"
#include "engine/crypto/random.h"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/OrlinFramework/JsonRecord.hpp"
#include "server/src/core/log.h"
#include "server/src/http/server.h"
#include "tests/game/Movie/Server/ServerClientTestSupport.hpp"

namespace {

using ServerClientTesting::ServerClientTest;
using ServerClientTesting::ServerManager;

struct ServerTimeReply {
    int64_t current_time = 0;
};
MQ_JSON_RECORD(ServerTimeReply, current_time)
struct LoginRecord {
    std::string device_id;
};
MQ_JSON_RECORD(LoginRecord, device_id)
struct LoginReply {
    std::string token;
};
MQ_JSON_RECORD(LoginReply, token)
struct UserInfoRecord {
    std::string android_id;
};
MQ_JSON_RECORD(UserInfoRecord, android_id)

constexpr int64_t kServerNow = 1767000000;

std::string RandomSecret() {
    return Engine::Crypto::Base64UrlEncode(Engine::Crypto::RandomBytes(24));  // 32 printable characters
}

// The local game server on a free loopback port with its own secrets and a manual clock,
// and the client configured with the same secrets.
class ServerRoundTripTest : public ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "mq-roundtrip-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        serverDir = pattern;
        QuizServer::SetLogLevel(QuizServer::LogLevel::Error);
        QuizServer::ServerOptions options;
        options.settings.server_base_url = "http://127.0.0.1:1/prod";
        options.settings.envelope_signing_salt = RandomSecret();
        options.settings.payload_key = RandomSecret();
        options.settings.form_signing_salt = RandomSecret();
        options.dataDir = serverDir;
        options.clock = clock;
        server.Start(options);

        Movie::Server::ServerSettings client;
        client.server_base_url = server.BaseUrl();
        client.envelope_signing_salt = options.settings.envelope_signing_salt;
        client.payload_key = options.settings.payload_key;
        client.form_signing_salt = options.settings.form_signing_salt;
        ServerManager::SetSettings(client);
        ServerManager::ServerTime() = Movie::Server::SyncTime();
    }
    void TearDown() override {
        Engine::WebRequest::CloseIdleConnections();
        server.Stop();
        std::error_code ec;
        std::filesystem::remove_all(serverDir, ec);
        ServerClientTest::TearDown();
    }

    template <class T, class Record>
    Movie::Server::ServerResponse<T> Call(const std::string& api, Record record) {
        auto call = ServerManager::PostDataAsync<T>(api, std::move(record), false);
        Await(call);
        EXPECT_TRUE(call.IsCompletedSuccessfully()) << api << ": " << ErrorOf(call);
        return call.IsCompletedSuccessfully() ? call.Result() : Movie::Server::ServerResponse<T>{};
    }

    std::shared_ptr<QuizServer::ManualClock> clock = std::make_shared<QuizServer::ManualClock>(kServerNow);
    std::filesystem::path serverDir;
    QuizServer::Server server;
};

TEST_F(ServerRoundTripTest, TheClientSynchronisesItsClockLogsInAndCarriesItsToken) {
    const auto time = Call<ServerTimeReply>("/api/current_time", nullptr);
    ASSERT_EQ(time.code, 0) << time.message;
    ASSERT_TRUE(time.data.has_value());
    EXPECT_EQ(time.data->current_time, kServerNow);
    ServerManager::ServerTime().SyncUnixTime(time.data->current_time);
    EXPECT_EQ(ServerManager::ServerTime().NowStamp(), kServerNow);

    const auto login = Call<LoginReply>("/api/user/login", LoginRecord{"dev-roundtrip-1"});
    ASSERT_EQ(login.code, 0) << login.message;
    const std::string& token = Movie::Server::RequireData(login, "/api/user/login").token;
    ASSERT_FALSE(token.empty());
    ServerManager::Token().SetValue(token);

    const auto info = Call<Movie::Server::UserInfo>("/api/user/info", UserInfoRecord{"android-1"});
    EXPECT_EQ(info.code, 0) << info.message;
    EXPECT_TRUE(info.data.has_value());
}

TEST_F(ServerRoundTripTest, AnEnvelopeStampedOutsideTheServersWindowIsForbidden) {
    ServerManager::ServerTime().SyncUnixTime(kServerNow + 3600);
    auto call =
        ServerManager::PostDataAsync<LoginReply>("/api/user/login", LoginRecord{"dev-roundtrip-2"}, false);
    Await(call);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(call.Exception()), Movie::Server::ForbiddenException);
}

TEST_F(ServerRoundTripTest, ACallWithAStrangersTokenIsForbidden) {
    ServerManager::ServerTime().SyncUnixTime(kServerNow);
    ServerManager::Token().SetValue("not-a-token-of-this-server");
    auto call =
        ServerManager::PostDataAsync<Movie::Server::UserInfo>("/api/user/info", UserInfoRecord{"a"}, false);
    Await(call);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(call.Exception()), Movie::Server::ForbiddenException);
}

}  // namespace
