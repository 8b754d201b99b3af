/*
 * Runs ServerManager::Bind from request to end and checks what the player sees, what the client
 * remembers and what the server stores. Each fixture sets the authorisation outcome in
 * deviceProfile, then runs the base SetUp, then logs in. A table covers authorisations that are
 * answered. A silent outcome leaves the end to the time-out, reached by stepping the frame loop by
 * hand. A relay that forges only the bind reply covers failures of the last request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "server/src/accounts/account_store.h"
#include "server/src/economy/wechat/wechat_store.h"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

namespace {

using GameServerTesting::GameServerTest;
using GameServerTesting::Json;
using GameServerTesting::kOpenId;
using Movie::Data::PlayerData;
using Movie::Server::BindResponse;
using Movie::Server::ServerManager;

// Asks the server's own database, so a binding that exists only on the client does not pass. An
// empty result means this player has no identity stored.
std::optional<std::string> OpenIdOnServer(GameServerTest& test) {
    const int64_t player = test.Player();
    return test.Services().database.Read(
        [&](QuizServer::Transaction& tx) { return QuizServer::WeChatStore::OpenIdOfPlayer(tx, player); });
}

// One row of the table. When arrange is null the binding starts straight after login, and toasts
// is the complete list expected, in order.
struct BindCase {
    const char* name;
    Json profile;                                  // the device's authorisation behaviour
    std::function<void(GameServerTest&)> arrange;  // after login
    bool bound;
    std::vector<std::string> toasts;
};

void PrintTo(const BindCase& c, std::ostream* os) {
    *os << c.name;
}

class BindTest : public GameServerTest, public ::testing::WithParamInterface<BindCase> {
public:
    // The listener is connected after LogIn, so the login's exchanges never reach blocks.
    void SetUp() override {
        deviceProfile = GetParam().profile;
        GameServerTest::SetUp();
        LogIn();
        m_blocks = ServerManager::onRequest.Connect([this](bool block) { blocks.push_back(block); });
    }

    std::vector<bool> blocks;  // the overlay flag of every exchange

private:
    // Declared after blocks on purpose: members are destroyed in reverse order, so the connection
    // goes before the vector its callback writes to.
    Engine::ScopedConnection m_blocks;
};

// Builds the nested profile from brace pairs: Outcome("refuse") is
// {"auth":{"wechat":{"outcome":"refuse"}}}.
Json Outcome(const char* outcome) {
    return {{"auth", {{"wechat", {{"outcome", outcome}}}}}};
}

// The toast of a failed row tells which stage ended the binding: signing, authorisation, or the
// bind request refused because the identity is taken.
const BindCase kBindCases[] = {
    {"ASignedAuthorisedCodeBindsTheAccount", Outcome("success"), nullptr, true, {"绑定成功"}},
    {"TheSameIdentityBindsAgainWithoutChange",
     Outcome("success"),
     [](GameServerTest& t) { t.BindOnServer(); },
     true,
     {"绑定成功"}},
    {"AnIdentityOfAnotherPlayerIsRefused",
     Outcome("success"),
     [](GameServerTest& t) {
         // Gives kOpenId to a second player directly in the database. The device still authorises
         // normally, so only the bind request can fail. The returned 0 is not used.
         t.Services().database.Write([&](QuizServer::Transaction& tx) {
             const auto other =
                 QuizServer::AccountStore::Create(tx, "another-device", t.ServerClock().NowSeconds());
             QuizServer::WeChatStore::Bind(tx, other, kOpenId, t.ServerClock().NowSeconds());
             return 0;
         });
     },
     false,
     {"该账号已被绑定"}},
    {"AnAuthorisationThePlayerRefusesEndsTheBinding", Outcome("refuse"), nullptr, false, {"请求授权失败"}},
    {"AnAuthorisationErrorEndsTheBinding", Outcome("error"), nullptr, false, {"请求授权失败"}},
    {"ASigningThatCannotReachTheServerEndsTheBinding",
     Outcome("success"),
     [](GameServerTest& t) { t.TakeNetworkDown(); },
     false,
     {"请求签名失败请检查网络"}},
};

TEST_P(BindTest, Case) {
    const BindCase& c = GetParam();
    // Calling an empty std::function would throw, so rows without an arrange step are skipped
    // here.
    if (c.arrange) {
        c.arrange(*this);
    }
    // Forgets any exchange made while arranging, so the list compared below belongs to this Bind
    // alone.
    blocks.clear();

    const std::optional<BindResponse> result = Run(ServerManager::Bind());

    EXPECT_EQ(toasts, c.toasts);
    EXPECT_EQ(result.has_value(), c.bound);
    EXPECT_EQ(ServerManager::IsBind(), c.bound);
    // Compares first and then matches the truth value with bound. In the row where another player
    // owns the identity, this player has none, so the comparison is false as expected.
    EXPECT_EQ(OpenIdOnServer(*this) == std::optional<std::string>(kOpenId), c.bound);
    if (c.bound) {
        EXPECT_EQ(result->nick_name, "微信用户0001");
        EXPECT_EQ(PlayerData::Instance().NickName().Value(), result->nick_name);
        EXPECT_EQ(PlayerData::Instance().Avarta().Value(), result->avatar);
        // rfind with position 0 can only match at the start, which makes this a prefix test. The
        // port after the colon is left open.
        EXPECT_EQ(result->avatar.rfind("http://127.0.0.1:", 0), 0u) << result->avatar;
        EXPECT_EQ(blocks, (std::vector<bool>{true, true}));  // sign and bind cover the screen
    }
    // The binding has ended either way: the next one starts (and signs) again.
    toasts.clear();
    // Counting starts afresh, and one exchange is enough: a row that succeeds signs and binds,
    // while the row without a network gets no further than signing.
    exchanges = 0;
    Engine::Task<std::optional<BindResponse>> again = ServerManager::Bind();
    Await(again);
    EXPECT_GE(exchanges, 1);
}
// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Outcomes, BindTest, ::testing::ValuesIn(kBindCases),
                         [](const ::testing::TestParamInfo<BindCase>& param) {
                             return std::string(param.param.name);
                         });

// An SDK that never answers: the player went to WeChat and did not come back.
class SilentSdkBindTest : public GameServerTest {
public:
    void SetUp() override {
        deviceProfile = Outcome("silent");
        GameServerTest::SetUp();
        LogIn();
    }
};

TEST_F(SilentSdkBindTest, ABindingTheSdkNeverAnswersEndsWithNoneAfterItsTimeOut) {
    Engine::Task<std::optional<BindResponse>> binding = ServerManager::Bind();
    // The condition is never true, so this simply keeps the loop running for the given time.
    RunUntil([] { return false; }, 0.5);  // signed; the SDK has the request and stays silent
    ASSERT_FALSE(binding.IsCompleted());
    EXPECT_EQ(Run(ServerManager::Bind()), std::nullopt)
        << "a second binding while one runs gives none at once";

    // Brackets the time-out: the first step stops one second short and the binding must still be
    // open, the next adds two seconds and must end it.
    Engine::FrameLoop::Instance().Step(ServerManager::kAuthTimeoutSeconds - 1);
    RunUntil([] { return false; }, 0.05);
    EXPECT_FALSE(binding.IsCompleted());
    Engine::FrameLoop::Instance().Step(2);

    EXPECT_EQ(Run(std::move(binding)), std::nullopt);
    EXPECT_EQ(toasts, (std::vector<std::string>{"请求授权失败"}));
    EXPECT_FALSE(ServerManager::IsBind());
}

// Lets one binding time out and starts another. State left by the first, if it were still in
// force, would complete the second early or keep it from signing.
TEST_F(SilentSdkBindTest, ANewBindingWaitsForItsOwnReplyNotTheLastOne) {
    Engine::Task<std::optional<BindResponse>> first = ServerManager::Bind();
    RunUntil([] { return false; }, 0.3);
    Engine::FrameLoop::Instance().Step(ServerManager::kAuthTimeoutSeconds + 1);
    Await(first);

    // Cleared after the first binding has ended, so the count below shows only the second one's
    // signing.
    exchanges = 0;
    Engine::Task<std::optional<BindResponse>> second = ServerManager::Bind();
    RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(exchanges, 1);  // it signed again
    EXPECT_FALSE(second.IsCompleted()) << "the finished first binding must not end the second";
    Engine::FrameLoop::Instance().Step(ServerManager::kAuthTimeoutSeconds + 1);
    EXPECT_EQ(Run(std::move(second)), std::nullopt);
}

// The bind request's own failures: a relay in front of the local server passes every call
// on (so signing and authorisation are real) and answers the bind request itself.
class BindRelayTest : public GameServerTest {
public:
    void SetUp() override {
        deviceProfile = Outcome("success");
        GameServerTest::SetUp();
        LogIn();
        const std::string upstream = ServerManager::Settings().server_base_url;
        const std::string origin = upstream.substr(0, upstream.rfind("/prod"));
        m_relay.server().Post(
            R"(/prod/.*)", [this, origin](const httplib::Request& request, httplib::Response& response) {
                if (request.path == "/prod/api/user/wechat/bind") {
                    // The handler runs on a server thread while the test thread may be in
                    // SetBindReply, so both take the lock around the status and body.
                    std::lock_guard lock(m_mutex);
                    response.status = bindStatus;
                    response.set_content(bindBody, "application/json");
                    return;
                }
                httplib::Client client(origin);
                const httplib::Result passed = client.Post(request.path, request.body, "application/json");
                // A result without a response means the upstream could not be reached, which the
                // relay reports as 502 with an empty body.
                response.status = passed ? passed->status : 502;
                response.set_content(passed ? passed->body : "", "application/json");
            });
        // Login has already gone straight to the real server. From here on the client's calls pass
        // through the relay, whose URL is taken once it is running.
        m_relay.Start();
        Movie::Server::ServerSettings settings = ServerManager::Settings();
        settings.server_base_url = m_relay.HttpUrl("/prod");
        ServerManager::SetSettings(settings);
    }
    void SetBindReply(int status, std::string body) {
        std::lock_guard lock(m_mutex);
        bindStatus = status;
        bindBody = std::move(body);
    }

private:
    std::mutex m_mutex;
    int bindStatus = 500;
    std::string bindBody;
    // Last member, so it is destroyed first, while the mutex and the reply that its handler uses
    // still exist.
    WebRequestTesting::LoopbackServer m_relay;
};

TEST_F(BindRelayTest, ABindRequestThatFailsOrIsRefusedEndsTheBindingWithItsToast) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* toast;
    };
    // Code 0 without the account gives the same toast as an HTTP error, while a nonzero code has a
    // toast of its own.
    const Case cases[] = {
        {"HTTP error", 500, "internal error", "绑定失败请检查网络"},
        {"a refusal of its own", 200, R"({"code":7,"message":"refused"})", "账号绑定失败"},
        {"code 0 without the account", 200, R"({"code":0,"message":"ok"})", "绑定失败请检查网络"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBindReply(c.status, c.body);
        toasts.clear();
        EXPECT_EQ(Run(ServerManager::Bind()), std::nullopt);  // each one starts: none stuck before it
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_FALSE(ServerManager::IsBind());
        // The relay answers the bind request without passing it on, so the server's database must
        // stay without an identity.
        EXPECT_EQ(OpenIdOnServer(*this), std::nullopt);
    }
}

}  // namespace
