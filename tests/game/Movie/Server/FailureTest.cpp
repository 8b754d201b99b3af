/*
 * Pins down how each ServerManager call fails: by error, by empty result or by code, after how
 * many exchanges and with which toasts. Tables of FailureCase run against a dead network and
 * against a server whose code 0 carries no data. Every row's call turns its outcome into text,
 * often with the player's cash and question id added, and Check compares that text and the
 * fixture's counters. Two tests at the end cover an unfamiliar code and an oversized reply.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

// How the wrappers fail: with the network down, and with a server that answers code 0
// but leaves out the data the call needs (an unreadable reply reads the same way).

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::Data::PlayerData;
using Movie::Server::ServerManager;

// The final message once a call gives up; kRetrying below is shown for each failed attempt at
// fetching questions.
constexpr const char* kNetwork = "抱歉！网络出问题了。";
constexpr const char* kRetrying = "网络出问题了，正在尝试连接";

// One row: a call and everything it is expected to leave behind. The call is a function, so
// nothing is sent until the test runs it, after the fixture has logged in.
struct FailureCase {
    const char* name;
    // Runs the call and tells how it ended: "error", "none", or what it returned.
    std::function<std::string()> call;
    // The whole text must match, state included, for example "error cash=321 question=1".
    std::string outcome;
    // Counts attempts, so 5 means the call retried and 1 means it gave up at once.
    int exchanges;
    std::vector<std::string> toasts;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<FailureCase>& info) {
    return info.param.name;
}

// For calls that return an optional. Waits for the task, then checks for a fault before reading
// the result; "none" is a call that ended normally with nothing to give.
template <class T>
std::string Outcome(Engine::Task<std::optional<T>> task) {
    GameServerTest::Await(task);
    if (task.IsFaulted()) {
        (void)task.Exception();
        return "error";
    }
    return task.Result() ? "data" : "none";
}

// For calls whose result is not an optional. A fault gives "error" as above, and otherwise the
// result type decides the text.
template <class T>
std::string CodeOutcome(Engine::Task<T> task) {
    GameServerTest::Await(task);
    if (task.IsFaulted()) {
        (void)task.Exception();
        return "error";
    }
    // The branch is chosen at compile time, so each result type only needs the members its own
    // branch uses. A pair-like result is recognised by having first, and anything left must have a
    // code.
    if constexpr (std::is_same_v<T, int32_t>) {
        return "code " + std::to_string(task.Result());
    } else if constexpr (std::is_same_v<T, bool>) {
        return task.Result() ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Says only that a text came back, without comparing it.
        return "text";
    } else if constexpr (requires { task.Result().first; }) {
        return "code " + std::to_string(task.Result().first);
    } else {
        return "code " + std::to_string(task.Result().code);
    }
}

// The call has to come first, since the exchanges and toasts read after it are its effects.
void Check(const GameServerTest& test, const FailureCase& c) {
    EXPECT_EQ(c.call(), c.outcome);
    EXPECT_EQ(test.exchanges, c.exchanges);
    EXPECT_EQ(test.toasts, c.toasts);
}

// The player's state that no failed call may touch.
std::string Untouched() {
    // Starts with a space because it is appended to an outcome. The fixtures set the cash to 321,
    // so a failed call that changed it would show up here.
    return " cash=" + std::to_string(PlayerData::Instance().Cash().Value()) +
           " question=" + std::to_string(LocalStorage::ScbQuestionId().Value());
}

// --- The network is down ---

class NetworkDownTest : public GameServerTest, public ::testing::WithParamInterface<FailureCase> {
public:
    // The order matters: login needs the network, the cash is set after login, and the counter is
    // cleared last so that only the tested call is counted.
    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
        PlayerData::Instance().Cash().SetValue(321);
        TakeNetworkDown();
        exchanges = 0;
    }
};

TEST_P(NetworkDownTest, Case) {
    Check(*this, GetParam());
}

// Retrying and reporting differ from call to call. An answer result is tried five times but shows
// a single toast, while questions show one for each of the five attempts and a final one, six in
// all. The scratch card list and the withdrawal calls show none.
const FailureCase kNetworkDownCases[] = {
    {"TheScratchCardListIsNoneAndSilent",
     [] { return Outcome(ServerManager::ScratchCardInfo()) + Untouched(); },
     "none cash=321 question=1",
     1,
     {}},
    {"AnAnswerResultTriesFiveTimesShowsOneToastAndFails",
     [] { return Outcome(ServerManager::AnswerResultPost(2)) + Untouched(); },
     "error cash=321 question=1",
     5,
     {kNetwork}},
    {"QuestionsAreTriedFiveTimesWithAToastEachAndAFinalOne",
     [] { return Outcome(ServerManager::PostQuestionAsync()); },
     "none",
     5,
     {kRetrying, kRetrying, kRetrying, kRetrying, kRetrying, kNetwork}},
    {"AnswerInfoToastsAndFails",
     [] { return Outcome(ServerManager::AnswerInfoPost()) + Untouched(); },
     "error cash=321 question=1",
     1,
     {kNetwork}},
    {"ARewardSubmitToastsAndFails",
     [] { return Outcome(ServerManager::RewardSubmitPost(1, 10, 2)) + Untouched(); },
     "error cash=321 question=1",
     1,
     {"抱歉！网络出问题了，获取奖励失败!"}},
    {"TheChallengeListToastsAndIsNone",
     [] { return Outcome(ServerManager::ChallengeListInfo()); },
     "none",
     1,
     {kNetwork}},
    {"AChallengeClaimToastsAndIsNone",
     [] { return Outcome(ServerManager::ChallengeRewardSubmit(1)) + Untouched(); },
     "none cash=321 question=1",
     1,
     {kNetwork}},
    {"APlainCallPassesTheErrorOnWithoutAToast",
     [] { return Outcome(ServerManager::GetWithdrawList()); },
     "error",
     1,
     {}},
    {"AWheelWithdrawalFailsAndKeepsTheCash",
     [] { return CodeOutcome(ServerManager::LotteryWithdraw()) + Untouched(); },
     "error cash=321 question=1",
     1,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Calls, NetworkDownTest, ::testing::ValuesIn(kNetworkDownCases), CaseName);

class ChallengeFingerTest : public GameServerTest {};

TEST_F(ChallengeFingerTest, WithTheNetworkDownChallengeInfoToastsAndHidesTheFinger) {
    LogIn();
    TakeNetworkDown();
    // Raised first, so that the change to false can only come from the failed call.
    LocalStorage::ScbChallengeFinger().SetValue(true);
    ServerManager::ChallengeInfo();
    // ChallengeInfo gives the test no task to await, so the loop runs until the finger flag drops
    // or the time limit is reached.
    EXPECT_TRUE(RunUntil([] { return !LocalStorage::ScbChallengeFinger().Value(); }, 10));
    EXPECT_EQ(toasts, (std::vector<std::string>{kNetwork}));
}

// --- Code 0 without data ---

// A server that answers every call with code 0 and no data.
class NoDataTest : public GameServerTest, public ::testing::WithParamInterface<FailureCase> {
public:
    // Login runs against the real game server, because this one could not supply a token. Only
    // then do the settings point at the empty server.
    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
        PlayerData::Instance().Cash().SetValue(321);
        m_empty = std::make_unique<WebRequestTesting::LoopbackServer>();
        // The pattern takes in every POST below /prod, whichever call the row makes.
        m_empty->server().Post(R"(/prod/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"code":0,"message":"ok"})", "application/json");
        });
        m_empty->Start();
        Movie::Server::ServerSettings settings = ServerManager::Settings();
        settings.server_base_url = m_empty->HttpUrl("/prod");
        ServerManager::SetSettings(settings);
        exchanges = 0;
    }
    void TearDown() override {
        // Stops the empty server before the base fixture is taken down.
        m_empty.reset();
        GameServerTest::TearDown();
    }

private:
    std::unique_ptr<WebRequestTesting::LoopbackServer> m_empty;
};

TEST_P(NoDataTest, Case) {
    Check(*this, GetParam());
}

// Missing data is handled like a lost connection by calls that retry: they use up five attempts.
// The retry toasts count from 0, so five attempts are numbered 0 to 4. A call that needs only the
// code, like the last row, still succeeds.
const FailureCase kNoDataCases[] = {
    {"AWheelWithdrawalIsAnErrorAndKeepsTheCash",
     [] { return CodeOutcome(ServerManager::LotteryWithdraw()) + Untouched(); },
     "error cash=321 question=1",
     1,
     {}},
    {"ARewardSubmitIsAnErrorWithItsToast",
     [] { return Outcome(ServerManager::RewardSubmitPost(1, 10, 2)) + Untouched(); },
     "error cash=321 question=1",
     1,
     {"抱歉！网络出问题了，获取奖励失败!"}},
    {"ASpinIsAnErrorAndKeepsTheCash",
     [] { return Outcome(ServerManager::SpinLottery()) + Untouched(); },
     "error cash=321 question=1",
     1,
     {}},
    {"APlainCallIsAnError", [] { return Outcome(ServerManager::GetWithdrawList()); }, "error", 1, {}},
    {"AWithdrawalIsAnError", [] { return CodeOutcome(ServerManager::WithdrawPost(1)); }, "error", 1, {}},
    {"APrizeWithdrawalIsAnError", [] { return CodeOutcome(ServerManager::RankWithDraw()); }, "error", 1, {}},
    {"TheSignatureIsAnError", [] { return CodeOutcome(ServerManager::WXSignAsync()); }, "error", 1, {}},
    {"AChallengeClaimToastsAndIsNone",
     [] { return Outcome(ServerManager::ChallengeRewardSubmit(1)) + Untouched(); },
     "none cash=321 question=1",
     1,
     {kNetwork}},
    {"TheScratchCardListIsNoneAndSilent",
     [] { return Outcome(ServerManager::ScratchCardInfo()); },
     "none",
     1,
     {}},
    {"AnAnswerResultCountsAsFailedAttempts",
     [] { return Outcome(ServerManager::AnswerResultPost(1)) + Untouched(); },
     "error cash=321 question=1",
     5,
     {kNetwork}},
    {"QuestionsCountAsFailedAttempts",
     [] { return Outcome(ServerManager::PostQuestionAsync()); },
     "none",
     5,
     {kRetrying, kRetrying, kRetrying, kRetrying, kRetrying, kNetwork}},
    {"TheUserRecordCountsAsFailedAttempts",
     [] { return Outcome(ServerManager::GetUserInfo()) + Untouched(); },
     "none cash=321 question=1",
     5,
     {"获取用户数据失败，尝试第0次重试", "获取用户数据失败，尝试第1次重试", "获取用户数据失败，尝试第2次重试",
      "获取用户数据失败，尝试第3次重试", "获取用户数据失败，尝试第4次重试"}},
    {"ALoginWithoutATokenStoresNothing",
     [] {
         // The token from login is put aside and emptied, so that a token stored by the failed
         // login would be noticed. It is checked before the old one is put back, and the outcome
         // then reads "false no token".
         const std::string token = ServerManager::Token().Value();
         ServerManager::Token().SetValue("");
         const std::string outcome = CodeOutcome(ServerManager::LoginAsync());
         const bool kept = ServerManager::Token().Value().empty();
         ServerManager::Token().SetValue(token);
         return outcome + (kept ? " no token" : " a token");
     },
     "false no token",
     5,
     {"登陆失败，尝试第0次重试", "登陆失败，尝试第1次重试", "登陆失败，尝试第2次重试",
      "登陆失败，尝试第3次重试", "登陆失败，尝试第4次重试"}},
    {"TheClockFallsBackToTheDevice",
     [] { return CodeOutcome(ServerManager::Initialize()); },
     "false",
     1,
     {"连接服务器失败，请检查网络连接"}},
    {"ACallThatReadsOnlyTheCodeIsUnaffected",
     [] { return CodeOutcome(ServerManager::RankPopupClose()); },
     "code 0",
     1,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Calls, NoDataTest, ::testing::ValuesIn(kNoDataCases), CaseName);

// --- A code of its own that the game server does not send here ---

// The calls that return the reply's code pass on whatever code comes, and change nothing
// unless it is 0.
TEST_F(GameServerTest, TheCallsThatReturnTheCodeReturnAnyCodeAndKeepTheCash) {
    LogIn();
    // A known amount, so that the check after the three calls shows whether one of them paid out
    // or deducted anything.
    PlayerData::Instance().Cash().SetValue(321);
    WebRequestTesting::LoopbackServer refusing;
    // The reply is well formed, only its code is not 0. It must come back as a value, here "code
    // 20501", and not as an error.
    refusing.server().Post(R"(/prod/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"code":20501,"message":"not now"})", "application/json");
    });
    refusing.Start();
    Movie::Server::ServerSettings settings = ServerManager::Settings();
    settings.server_base_url = refusing.HttpUrl("/prod");
    ServerManager::SetSettings(settings);

    // One server answers the three calls in turn. Their results may have different shapes, which
    // CodeOutcome brings down to the same text.
    EXPECT_EQ(CodeOutcome(ServerManager::RankPopupClose()), "code 20501");
    EXPECT_EQ(CodeOutcome(ServerManager::LotteryWithdraw()), "code 20501");
    EXPECT_EQ(CodeOutcome(ServerManager::RankWithDraw()), "code 20501");
    EXPECT_EQ(PlayerData::Instance().Cash().Value(), 321);
    EXPECT_TRUE(toasts.empty());
}

// A reply declaring gigabytes is refused at the reply limit instead of being buffered.
TEST_F(GameServerTest, AReplyLargerThanTheLimitIsAnErrorNotABuffer) {
    LogIn();
    WebRequestTesting::LoopbackServer flooding;
    // Atomic because the server's thread adds to it while the test thread reads it.
    std::atomic<size_t> served{0};
    flooding.server().Post(R"(/prod/.*)", [&](const httplib::Request&, httplib::Response& response) {
        // Declares 4 GiB, 4 shifted left by 30 bits, but produces it in blocks of 64 KiB, so the
        // test itself never holds the whole reply.
        response.set_content_provider(size_t{4} << 30, "application/json",
                                      [&](size_t, size_t, httplib::DataSink& sink) {
                                          const std::string block(64 * 1024, ' ');
                                          // Counted before the write, so the total may run
                                          // slightly ahead of what the client took.
                                          served += block.size();
                                          // A failed write, as when the client has closed the
                                          // connection, returns false and ends the sending.
                                          return sink.write(block.data(), block.size());
                                      });
    });
    flooding.Start();
    Movie::Server::ServerSettings settings = ServerManager::Settings();
    settings.server_base_url = flooding.HttpUrl("/prod");
    ServerManager::SetSettings(settings);

    EXPECT_EQ(CodeOutcome(ServerManager::RankPopupClose()), "error");
    // 64 MiB is 1024 blocks. The bound is loose because blocks already in the socket buffers count
    // too, yet it is far below the 4 GiB on offer.
    EXPECT_LT(served.load(), size_t{64} << 20) << "the client read on past its limit";
}

}  // namespace
