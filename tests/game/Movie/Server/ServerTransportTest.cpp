#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "engine/task/Cancellation.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "tests/game/LogCapture.hpp"
#include "tests/game/Movie/Server/ServerClientTestSupport.hpp"

namespace {

using ServerClientTesting::FixedIv;
using ServerClientTesting::Json;
using ServerClientTesting::ServerClientTest;
using ServerClientTesting::ServerManager;
using ServerClientTesting::Vectors;
using ServerClientTesting::VectorSettings;
using AESUtils = Movie::Server::ServerManager::AESUtils;
using WebRequestTesting::LoopbackServer;

struct ResultRequest {
    int32_t result = 0;
};
MQ_JSON_RECORD(ResultRequest, result)

struct TimeReply {
    int64_t current_time = 0;
};
MQ_JSON_RECORD(TimeReply, current_time)

// A stand-in game server under "/prod": records what it was sent and answers with the
// reply text the test sets.
class ServerTransportTest : public ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        server.server().Post("/prod/api/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            received.push_back(req.body);
            contentType = req.get_header_value("Content-Type");
            res.set_content(reply, "application/json");
        });
        server.server().Post("/prod/api/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("internal error", "text/plain");
        });
        server.server().Get("/prod/static/time.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"current_time":1767000042})", "application/json");
        });
        server.Start();
        ServerManager::SetSettings(VectorSettings(server.HttpUrl("/prod")));
    }

    void SetReply(std::string text) {
        std::lock_guard lock(mutex);
        reply = std::move(text);
    }
    // The decrypted payload of the last request.
    std::string LastPayload() {
        std::lock_guard lock(mutex);
        EXPECT_FALSE(received.empty());
        if (received.empty()) {
            return "";
        }
        const std::string params = Json::parse(received.back())["params"];
        return AESUtils::AesDecrypt(params, Vectors()["payload_key"].get<std::string>()).value_or("");
    }

    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> received;
    std::string contentType;
    std::string reply = R"({"code":0,"message":"ok"})";
};

TEST_F(ServerTransportTest, ThePostedBodyIsTheVectorsEnvelope) {
    const Json& v = Vectors()["requests"][1];
    FixedIv iv(v["iv_hex"]);
    ServerManager::Token().SetValue(v["token"]);
    ServerManager::ServerTime().SyncUnixTime(v["t"]);
    auto call = ServerManager::PostDataAsync<TimeReply>("/api/echo", ResultRequest{1}, false);
    Await(call);
    ASSERT_TRUE(call.IsCompletedSuccessfully()) << ErrorOf(call);
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Json::parse(received[0]), v["body"]);
    EXPECT_EQ(received[0], v["body"].dump(2));  // written with two-space indentation
    EXPECT_EQ(contentType, "application/json");
    EXPECT_EQ(events, (std::vector<std::string>{"request:false", "response:false"}));
}

TEST_F(ServerTransportTest, ThePayloadCarriesTheRecordThenVersionThenTheTokenWhenThereIsOne) {
    struct Case {
        const char* token;
        Json record;
        const char* payload;
    };
    const Case cases[] = {
        {"", Json{{"device_id", "dev-1"}}, "{\n  \"device_id\": \"dev-1\",\n  \"version\": \"1\"\n}"},
        {"", nullptr, "{\n  \"version\": \"1\"\n}"},
        {"tok-1", nullptr, "{\n  \"version\": \"1\",\n  \"token\": \"tok-1\"\n}"},
        {"tok-1", Json{{"b", 2}, {"a", "答"}},
         "{\n  \"b\": 2,\n  \"a\": \"答\",\n  \"version\": \"1\",\n  \"token\": \"tok-1\"\n}"},
    };
    for (const Case& c : cases) {
        ServerManager::Token().SetValue(c.token);
        auto call = ServerManager::PostDataAsync("/api/echo", c.record, false);
        Await(call);
        ASSERT_TRUE(call.IsCompletedSuccessfully()) << ErrorOf(call);
        EXPECT_EQ(call.Result(), R"({"code":0,"message":"ok"})");
        EXPECT_EQ(LastPayload(), c.payload);
    }
    // The typed call with no record (nullptr, or an empty optional) sends the same.
    ServerManager::Token().SetValue("");
    auto none = ServerManager::PostDataAsync<TimeReply>("/api/echo", nullptr, false);
    Await(none);
    EXPECT_EQ(LastPayload(), "{\n  \"version\": \"1\"\n}");
    auto empty = ServerManager::PostDataAsync<TimeReply>("/api/echo", std::optional<ResultRequest>(), false);
    Await(empty);
    EXPECT_EQ(LastPayload(), "{\n  \"version\": \"1\"\n}");
}

TEST_F(ServerTransportTest, EveryExchangeRaisesRequestThenResponseOnceHoweverItEnds) {
    WebRequestTesting::SilentListener stalling;
    const std::string stallingUrl = "http://127.0.0.1:" + std::to_string(stalling.port()) + "/prod";
    const std::string refusedUrl =
        "http://127.0.0.1:" + std::to_string(WebRequestTesting::ClosedLoopbackPort()) + "/prod";
    struct Case {
        const char* what;
        std::string baseUrl;
        const char* api;
        std::string error;  // "" for success; "*" for any transport text
        double minSeconds;
    };
    const Case cases[] = {
        {"success", server.HttpUrl("/prod"), "/api/echo", "", 0},
        {"HTTP error", server.HttpUrl("/prod"), "/api/fail",
         "Request fail url =" + server.HttpUrl("/prod/api/fail"), 0},
        {"time-out", stallingUrl, "/api/echo", "*", 0.4},
        {"connection refused", refusedUrl, "/api/echo", "*", 0},
    };
    // A client of this test's own with a short limit, so the stalling server is given up quickly.
    Movie::Server::ServerClient client;
    client.timeouts.postSeconds = 0.5;
    Movie::Server::ServerClient::Install(&client);
    for (const Case& c : cases) {
        events.clear();
        ServerManager::SetSettings(VectorSettings(c.baseUrl));
        const auto start = std::chrono::steady_clock::now();
        auto call = ServerManager::PostDataAsync<TimeReply>(c.api, nullptr, true);
        EXPECT_EQ(events, std::vector<std::string>{"request:true"}) << c.what;
        Await(call);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(events, (std::vector<std::string>{"request:true", "response:true"})) << c.what;
        if (c.error.empty()) {
            EXPECT_TRUE(call.IsCompletedSuccessfully()) << c.what << ": " << ErrorOf(call);
        } else {
            ASSERT_TRUE(call.IsFaulted()) << c.what;
            const std::string error = ErrorOf(call);
            EXPECT_TRUE(c.error == "*" ? !error.empty() : error == c.error) << c.what << ": " << error;
        }
        EXPECT_GE(seconds, c.minSeconds) << c.what;
        EXPECT_LT(seconds, 3.0) << c.what;  // the client's limit holds
    }
    Movie::Server::ServerClient::Install(nullptr);
}

TEST_F(ServerTransportTest, RepliesAreDecodedIntoTheRecordAndCode400IsForbidden) {
    const std::string key = Vectors()["payload_key"];
    SetReply(Json{{"code", 0},
                  {"message", "ok"},
                  {"data", *AESUtils::AesEncrypt(R"({"current_time":1767000099})", key)}}
                 .dump());
    auto ok = ServerManager::PostDataAsync<TimeReply>("/api/echo", nullptr, false);
    Await(ok);
    ASSERT_TRUE(ok.IsCompletedSuccessfully()) << ErrorOf(ok);
    ASSERT_TRUE(ok.Result().data.has_value());
    EXPECT_EQ(ok.Result().data->current_time, 1767000099);

    SetReply(R"({"code":400,"message":"sign mismatch"})");
    auto refused = ServerManager::PostDataAsync<TimeReply>("/api/echo", nullptr, false);
    Await(refused);
    ASSERT_TRUE(refused.IsFaulted());
    try {
        std::rethrow_exception(refused.Exception());
    } catch (const Movie::Server::ForbiddenException& e) {
        EXPECT_EQ(e.message, "sign mismatch");
    } catch (...) {
        ADD_FAILURE() << "not a ForbiddenException";
    }
}

TEST_F(ServerTransportTest, AnEmptyReplyIsWarnedAboutAndReadsAsCodeZeroWithoutData) {
    GameTesting::LogCapture log;
    SetReply("");
    auto call = ServerManager::PostDataAsync<TimeReply>("/api/echo", nullptr, false);
    Await(call);
    ASSERT_TRUE(call.IsCompletedSuccessfully()) << ErrorOf(call);
    EXPECT_EQ(call.Result().code, 0);
    EXPECT_FALSE(call.Result().data.has_value());
    EXPECT_EQ(log.Of(Engine::LogType::Warning), std::vector<std::string>{"result is empty"});
    EXPECT_THROW(Movie::Server::RequireData(call.Result(), "/api/echo"), Movie::Server::MissingDataException);
}

TEST_F(ServerTransportTest, SettingsThatFailTheirChecksAreRefusedAndTheValidOnesStay) {
    ServerManager::SetSettings(VectorSettings(server.HttpUrl("/prod")));
    Movie::Server::ServerSettings broken = VectorSettings(server.HttpUrl("/prod"));
    broken.payload_key = "short";
    EXPECT_THROW(ServerManager::SetSettings(broken), Movie::Server::ServerSettingsError);
    EXPECT_TRUE(ServerManager::HasSettings());  // the valid settings stay
}

TEST_F(ServerTransportTest, AGetReadsTheBodyAsTheRecordAndAFailureIsACancellation) {
    auto time = ServerManager::GetDataAsync<TimeReply>(server.HttpUrl("/prod/static/time.json"), false);
    Await(time);
    ASSERT_TRUE(time.IsCompletedSuccessfully()) << ErrorOf(time);
    EXPECT_EQ(time.Result().current_time, 1767000042);
    EXPECT_EQ(events, (std::vector<std::string>{"request:false", "response:false"}));

    events.clear();
    const std::string missing = server.HttpUrl("/prod/static/missing.json");
    auto failed = ServerManager::GetDataAsync<TimeReply>(missing, true);
    Await(failed);
    EXPECT_TRUE(failed.IsCanceled());
    EXPECT_EQ(ErrorOf(failed), "Request fail url =" + missing);
    EXPECT_EQ(events, (std::vector<std::string>{"request:true", "response:true"}));
}

}  // namespace
