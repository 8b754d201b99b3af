/*
 * Runs the game API wrappers against a local server, one table row per behaviour. A row seeds the
 * server or the client's stored values, calls a wrapper and folds the outcome into one string, so
 * a single comparison covers it. That string can mix the reply, the client's copy (LocalStorage,
 * PlayerData) and the server's database, which exposes a value that reached one place but not
 * another. Seeding needs a logged-in player, so the fixture logs in first, then the row's arrange
 * runs, then its call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "tests/game/Movie/Server/GameServerFixture.hpp"

// Every wrapper of the game API against the local game server, one table of cases per
// family with the reply codes it handles. Each case starts from a freshly logged-in
// player; `call` runs the wrapper and describes what it gave (and what changed).

namespace {

using GameServerTesting::GameServerTest;
using Movie::LocalStorage;
using Movie::Data::PlayerData;
using Movie::Server::ServerManager;
namespace S = Movie::Server;

// Takes integers through int64_t, so flags print as 0 or 1 (wheel=1) and container sizes print
// like other numbers.
std::string N(int64_t value) {
    return std::to_string(value);
}

int32_t Cash() {
    return PlayerData::Instance().Cash().Value();
}

// The functions receive the fixture as a parameter because the tables are built before a test
// object exists.
struct ApiCase {
    const char* name;  // the behaviour, as the test's name
    std::function<void(GameServerTest&)> arrange;
    std::function<std::string(GameServerTest&)> call;
    std::string expected;
    std::vector<std::string> toasts;
};

// GoogleTest finds this by argument-dependent lookup; without it, its messages would show a
// parameter as raw bytes.
void PrintTo(const ApiCase& c, std::ostream* os) {
    *os << c.name;
}

class GameApiTest : public GameServerTest, public ::testing::WithParamInterface<ApiCase> {
public:
    // Opens this test body to the case tables.
    template <class T>
    static T Call(Engine::Task<T> task) {
        // Throws when the task faulted, after recording the failure, so the row's lambda does not
        // go on without a result.
        return Run(std::move(task));
    }
    // For tasks without a result: a fault is recorded as a failure but does not throw, so the
    // caller carries on.
    static void Call(Engine::Task<> task) { Run(std::move(task)); }
    // For calls expected to fail: a fault becomes the text "error" instead of a test failure,
    // whatever the kind of error.
    template <class T>
    static std::string FailureOf(Engine::Task<T> task) {
        Await(task);
        return task.IsFaulted() ? "error" : "no error";
    }
    using GameServerTest::RunUntil;

    // The base must build the world before LogIn can reach a server. After a fatal failure here
    // GoogleTest skips the test body.
    void SetUp() override {
        GameServerTest::SetUp();
        LogIn();
    }
};

TEST_P(GameApiTest, Case) {
    const ApiCase& c = GetParam();
    if (c.arrange) {
        c.arrange(*this);
    }
    // Drops what arrange showed, so a row whose setup makes calls of its own compares just the
    // toasts of the call under test.
    toasts.clear();
    EXPECT_EQ(c.call(*this), c.expected);
    EXPECT_EQ(toasts, c.toasts);
}

// Goes into the test's full name unchanged, so it may hold only letters, digits and underscores
// and must be unique within its table.
std::string CaseName(const ::testing::TestParamInfo<ApiCase>& info) {
    return info.param.name;
}

using T = GameApiTest;
using G = GameServerTest;

// --- Quiz ---

std::string Counters() {
    return "question=" + N(LocalStorage::ScbQuestionId().Value()) +
           " correct=" + N(LocalStorage::ScbCorrectNum().Value()) +
           " need=" + N(LocalStorage::ScbNextWheelRewardNeedCount().Value()) +
           " wheel=" + N(LocalStorage::ScbHasWheelReward().Value()) +
           " combo=" + N(LocalStorage::AnswerComboCount());
}

const ApiCase kQuizCases[] = {
    {"QuestionsComeWithTheirClipsAndAnswers",
     nullptr,
     [](G&) {
         const auto q = T::Call(ServerManager::PostQuestionAsync());
         if (!q) {
             return std::string("none");
         }
         const S::QuestionInfo& now = q->current_question_info;
         // rfind with position 0 can match only at the very start, so it works as a starts-with
         // test: the clip must come from loopback.
         const bool complete =
             !now.question.empty() && !now.right_answer.empty() && !now.error_answers.empty() &&
             now.video_url.rfind("http://127.0.0.1:", 0) == 0 && !q->next_question_info.video_url.empty();
         return std::string(complete ? "two questions" : "incomplete");
     },
     "two questions",
     {}},
    {"APassedAnswerCopiesTheCountersButNotTheCombo",
     [](G& t) {
         // From 3 answers with 2 right, one pass gives 4 and 3 in the reply and in the client's
         // counters. The combo of 9 matches nothing the server holds, so finding it afterwards
         // shows that the wrapper left it alone.
         t.SetServerAnswers(3, 2);
         LocalStorage::AnswerComboCount.Set(9);
     },
     [](G&) {
         const auto r = T::Call(ServerManager::AnswerResultPost(1));
         return (r ? "total=" + N(r->total_quiz_count) + " right=" + N(r->right_quiz_count) : "none") + " " +
                Counters() + " remembered=" + N(ServerManager::AnswerResultPostResult);
     },
     "total=4 right=3 question=4 correct=3 need=5 wheel=0 combo=9 remembered=1",
     {}},
    {"AFailedAnswerCountsTheQuestionOnly",
     [](G& t) { t.SetServerAnswers(3, 2); },
     [](G&) {
         T::Call(ServerManager::AnswerResultPost(2));
         return Counters() + " remembered=" + N(ServerManager::AnswerResultPostResult);
     },
     "question=4 correct=2 need=5 wheel=0 combo=0 remembered=2",
     {}},
    {"TheFifthRightAnswerOpensTheWheel",
     [](G& t) { t.SetServerAnswers(5, 4); },
     [](G&) {
         T::Call(ServerManager::AnswerResultPost(1));
         return Counters();
     },
     "question=6 correct=5 need=5 wheel=1 combo=0",
     {}},
    {"AnswerInfoCopiesTheCountersWithTheCombo",
     [](G&) {
         T::Call(ServerManager::AnswerResultPost(1));
         T::Call(ServerManager::AnswerResultPost(1));
     },
     [](G&) {
         // AnswerResultPost already stored question=2, so it is zeroed here; finding 2 again then
         // shows that AnswerInfoPost copied it.
         LocalStorage::ScbQuestionId().SetValue(0);
         const auto r = T::Call(ServerManager::AnswerInfoPost());
         return (r ? "streak=" + N(r->continuous_right_count) : "none") + " " + Counters();
     },
     "streak=2 question=2 correct=2 need=5 wheel=0 combo=2",
     {}},
    {"ARetrySendsTheLastResultAgain",
     [](G&) { T::Call(ServerManager::AnswerResultPost(2)); },
     [](G&) {
         // The server counts the repeat as one more answer: arrange made the total 1, this makes
         // it 2, with still none right.
         T::Call(ServerManager::ReTryAnswerResultPost());
         return Counters();
     },
     "question=2 correct=0 need=5 wheel=0 combo=0",
     {}},
    {"AResultTheServerForbidsFailsAfterFiveAttemptsWithOneToast",
     nullptr,
     [](G&) {
         // Call would turn the expected fault into a test failure, hence FailureOf. The counters
         // are read once the call has ended, and the single expected toast rules out one per
         // attempt.
         const std::string outcome = T::FailureOf(ServerManager::AnswerResultPost(3));
         return outcome + " " + Counters();
     },
     "error question=1 correct=0 need=15 wheel=0 combo=0",
     {"抱歉！网络出问题了。"}},
};
// A row runs as, for example, Quiz/GameApiTest.Case/TheFifthRightAnswerOpensTheWheel, which is
// what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Quiz, GameApiTest, ::testing::ValuesIn(kQuizCases), CaseName);

// --- Rewards ---

// The reply, then the player's balances (read after the call: the caller passes its result).
std::string Balances(const std::optional<S::RewardSubmitResponse>& r) {
    return (r ? "cash=" + N(r->cash) + " coin=" + N(r->coin) : std::string("none")) + " player=" + N(Cash()) +
           "/" + N(PlayerData::Instance().Coin().Value());
}

// In the second row arrange submits the same arguments first, so the expected 10/0 shows that the
// repeat credited nothing and that its missing reply did not wipe the 10 already there.
const ApiCase kRewardCases[] = {
    {"ARewardSubmitCreditsTheRewardAndSetsTheBalances",
     nullptr,
     [](G&) { return Balances(T::Call(ServerManager::RewardSubmitPost(1, 10, 2))); },
     "cash=10 coin=0 player=10/0",
     {}},
    {"TheSameQuestionsRewardTwiceIsNone",
     [](G&) { T::Call(ServerManager::RewardSubmitPost(1, 10, 2)); },
     [](G&) { return Balances(T::Call(ServerManager::RewardSubmitPost(1, 10, 2))); },
     "none player=10/0",
     {}},
    {"AnUnknownRewardTypeIsNone",
     nullptr,
     [](G&) { return Balances(T::Call(ServerManager::RewardSubmitPost(7, 10, 2))); },
     "none player=0/0",
     {}},
    {"ARewardedVideoReportCountsForTheClockIn",
     nullptr,
     [](G& t) {
         // The effect of the report is read back from the server through ClockInInfo: one video of
         // the three needed gives 1/3, and no day is clocked in yet.
         T::Call(ServerManager::RewardVideoPost(1));
         const auto c = T::Call(ServerManager::ClockInInfo());
         const bool logged = t.log.All().find("rv上报成功") != std::string::npos;
         return (c ? "videos=" + N(c->today_rv_count) + "/" + N(c->need_rv_count) +
                         " days=" + N(c->clock_in_day)
                   : "none") +
                (logged ? " logged" : "");
     },
     "videos=1/3 days=0 logged",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Rewards, GameApiTest, ::testing::ValuesIn(kRewardCases), CaseName);

// --- Withdraw page ---

std::string Withdrawal(const S::ServerResponse<S::WithdrawPostResponse>& r) {
    return "code " + N(r.code) +
           (r.data ? " cash=" + N(r.data->cash) + " items=" + N(r.data->items.size()) : "");
}

// The refusals show the order of the server's checks: a fresh player has neither WeChat nor cash
// and gets 20201; once bound, the same request gets 20202.
const ApiCase kWithdrawCases[] = {
    {"TheListOffersTheItemsInOrder",
     nullptr,
     [](G&) {
         const auto list = T::Call(ServerManager::GetWithdrawList());
         std::string ids;
         // The conditional yields a vector by value, so the items are copied into a temporary that
         // lives as long as the loop; a missing list gives an empty text.
         for (const S::WithDrawItemInfo& item : list ? list->items : std::vector<S::WithDrawItemInfo>{}) {
             ids += N(item.sku_id) + ":" + N(item.price) + " ";
         }
         return ids;
     },
     "1:30 2:50 3:100 4:200 5:500 6:1000 7:5000 8:10000 9:20000 10:30000 ",
     {}},
    {"AWithdrawalWithoutWeChatIsItsCode",
     nullptr,
     [](G&) { return Withdrawal(T::Call(ServerManager::WithdrawPost(1))); },
     "code 20201",
     {}},
    {"AWithdrawalAboveTheCashIsItsCode",
     [](G& t) { t.BindOnServer(); },
     [](G&) { return Withdrawal(T::Call(ServerManager::WithdrawPost(1))); },
     "code 20202",
     {}},
    {"AWithdrawalPaysOutAndAnswersTheNewCash",
     [](G& t) {
         // The binding avoids 20201 and the cash avoids 20202. Item 1 costs 30 fen, so 100 - 30 =
         // 70 remain, and the paid item leaves 9 of the 10 on the list.
         t.BindOnServer();
         t.CreditOnServer(true, 100);
     },
     [](G& t) {
         // Needs its own statement: the operands of + have no fixed order of evaluation, so the
         // server's cash might otherwise be read before the withdrawal.
         const std::string reply = Withdrawal(T::Call(ServerManager::WithdrawPost(1)));
         return reply + " server=" + N(t.ServerCash());
     },
     "code 0 cash=70 items=9 server=70",
     {}},
    {"AnExchangeBelowAThousandCoinsIsNone",
     [](G& t) { t.CreditOnServer(false, 999); },
     [](G&) { return std::string(T::Call(ServerManager::RedeemCashPost()) ? "exchanged" : "none"); },
     "none",
     {}},
    {"AnExchangeTakesWholeThousandsOfCoins",
     [](G& t) { t.CreditOnServer(false, 2500); },
     [](G&) {
         // Of 2500 coins, two whole thousands become 2 fen and the remaining 500 stay coins.
         const auto r = T::Call(ServerManager::RedeemCashPost());
         return r ? "cash=" + N(r->cash) + " coin=" + N(r->coin) + " redeemed=" + N(r->redeem_cash) : "none";
     },
     "cash=2 coin=500 redeemed=2",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Withdraw, GameApiTest, ::testing::ValuesIn(kWithdrawCases), CaseName);

// --- Lottery wheel ---

void SpinAChance(G& t) {
    // Opens the chance directly in the database instead of answering up to it, then uses it. The
    // spin also sets the client's cash, so a row that plants its own value does so afterwards.
    t.OpenWheelChance();
    T::Call(ServerManager::SpinLottery());
}

const ApiCase kLotteryCases[] = {
    {"InfoCountsTheSpinsMade",
     [](G& t) { SpinAChance(t); },
     [](G&) {
         const auto info = T::Call(ServerManager::GetLotteryInfo());
         return info ? "spins=" + N(info->spin_count) : "none";
     },
     "spins=1",
     {}},
    {"ASpinWithoutAChanceIsNoneAndKeepsTheBalances",
     [](G&) { PlayerData::Instance().Cash().SetValue(123); },
     [](G&) {
         // The 123 exists on the client alone while the server holds 0, so balances copied from a
         // refused spin would show.
         const bool prize = T::Call(ServerManager::SpinLottery()).has_value();
         return std::string(prize ? "prize" : "none") + " cash=" + N(Cash());
     },
     "none cash=123",
     {}},
    {"TheFirstSpinWinsAWithdrawChanceAndSetsTheBalances",
     [](G& t) {
         t.CreditOnServer(true, 40);
         t.OpenWheelChance();
     },
     [](G&) {
         // The prize is a chance to withdraw 30 fen, not a credit, so the cash stays at 40; the
         // player gets that 40 from the reply, having held 0 before.
         const auto p = T::Call(ServerManager::SpinLottery());
         return p ? "type=" + N(p->reward_type) + " reward=" + N(p->reward) +
                        " text=" + p->withdraw_amount_text + " cash=" + N(p->cash) + " player=" + N(Cash())
                  : "none";
     },
     "type=3 reward=30 text=0.30 cash=40 player=40",
     {}},
    {"WithdrawInfoTellsTheOpenChance",
     [](G& t) { SpinAChance(t); },
     [](G&) {
         const auto i = T::Call(ServerManager::LotteryWithdrawInfo());
         return i ? "open=" + N(i->has_withdraw_reward) + " text=" + i->withdraw_amount_text +
                        " for=" + N(i->withdraw_lose_time - i->withdraw_start_time)
                  : "none";
     },
     "open=1 text=0.30 for=600",
     {}},
    {"AWheelWithdrawalWithoutWeChatReturnsItsCodeAndKeepsTheCash",
     [](G& t) {
         t.CreditOnServer(true, 100);
         SpinAChance(t);
         // Set after the spin, which puts the server's 100 here. Finding 555 later shows that a
         // refusal copies nothing to the client.
         PlayerData::Instance().Cash().SetValue(555);
     },
     [](G& t) {
         const int32_t code = T::Call(ServerManager::LotteryWithdraw());
         return "code " + N(code) + " cash=" + N(Cash()) + " server=" + N(t.ServerCash());
     },
     "code 20201 cash=555 server=100",
     {}},
    {"AWheelWithdrawalWithoutAChanceReturnsItsCode",
     [](G& t) { t.BindOnServer(); },
     [](G&) {
         const int32_t code = T::Call(ServerManager::LotteryWithdraw());
         return "code " + N(code) + " cash=" + N(Cash());
     },
     "code 20502 cash=0",
     {}},
    {"AWheelWithdrawalPaysTheChanceOutAndSetsTheCash",
     [](G& t) {
         t.BindOnServer();
         t.CreditOnServer(true, 100);
         SpinAChance(t);
     },
     [](G& t) {
         // The 30 fen won are paid out of the cash, leaving 100 - 30 = 70 on both sides.
         const int32_t code = T::Call(ServerManager::LotteryWithdraw());
         return "code " + N(code) + " cash=" + N(Cash()) + " server=" + N(t.ServerCash());
     },
     "code 0 cash=70 server=70",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Lottery, GameApiTest, ::testing::ValuesIn(kLotteryCases), CaseName);

// --- Scratch cards ---

std::string Cards(const std::optional<S::ScratchCardInfoResponse>& list) {
    if (!list) {
        return "none";
    }
    // The free flags are strung together in list order: 100 means three cards with the first one
    // free, 00 two cards with none free.
    std::string text = "cards=" + N(list->items.size()) + " free=";
    for (const S::ScratchCardInfo& card : list->items) {
        text += N(card.is_free);
    }
    return text;
}

const ApiCase kScratchCases[] = {
    {"TheListGrantsThreeCardsTheFirstOneFree",
     nullptr,
     [](G&) { return Cards(T::Call(ServerManager::ScratchCardInfo())); },
     "cards=3 free=100",
     {}},
    {"CompletingACardLeavesTheOtherTwo",
     nullptr,
     [](G&) {
         const auto list = T::Call(ServerManager::ScratchCardInfo());
         // The id comes from the list, so that is fetched first. Completing the free card leaves
         // two that are not free; at(0) throws on an empty list and fails the test.
         return Cards(T::Call(ServerManager::ScratchCardComplete(list ? list->items.at(0).id : 0)));
     },
     "cards=2 free=00",
     {}},
    {"CompletingACardThatIsNotOpenIsNone",
     nullptr,
     [](G&) { return Cards(T::Call(ServerManager::ScratchCardComplete(99))); },
     "none",
     {}},
};
INSTANTIATE_TEST_SUITE_P(ScratchCards, GameApiTest, ::testing::ValuesIn(kScratchCases), CaseName);

// --- Challenges ---

// ChallengeInfo is not awaited: the flag is watched until it moves away from `from`.
std::string FingerAfterChallengeInfo(bool from) {
    // Starts at the opposite of the expected value, so a flag that was right beforehand cannot
    // pass.
    LocalStorage::ScbChallengeFinger().SetValue(from);
    ServerManager::ChallengeInfo();
    // A timeout is not reported here: the flag then still equals `from`, and the comparison of the
    // returned text fails.
    T::RunUntil([from] { return LocalStorage::ScbChallengeFinger().Value() != from; }, 5);
    return "finger=" + N(LocalStorage::ScbChallengeFinger().Value());
}

std::string Claim(int32_t id) {
    const auto r = T::Call(ServerManager::ChallengeRewardSubmit(id));  // before Cash() is read below
    return (r ? "reward=" + N(r->reward) + " cash=" + N(r->cash) + " items=" + N(r->items.size()) : "none") +
           " player=" + N(Cash());
}

// With 14 right answers the first milestone has status 1 and the other three 0, so the finger
// shows and claiming id 1 pays 50.
const ApiCase kChallengeCases[] = {
    {"TheFingerShowsWhileAMilestoneCanBeClaimed",
     [](G& t) { t.SetServerAnswers(20, 14); },
     [](G&) { return FingerAfterChallengeInfo(false); },
     "finger=1",
     {}},
    {"TheFingerHidesWhileNothingCanBeClaimed",
     nullptr,
     [](G&) { return FingerAfterChallengeInfo(true); },
     "finger=0",
     {}},
    {"TheListHasTheFourMilestones",
     [](G& t) { t.SetServerAnswers(20, 14); },
     [](G&) {
         const auto list = T::Call(ServerManager::ChallengeListInfo());
         std::string text;
         for (const S::ChallengeItemInfo& item : list ? list->items : std::vector<S::ChallengeItemInfo>{}) {
             text += N(item.id) + ":" + N(item.need_quiz_count) + "/" + N(item.status) + " ";
         }
         return text;
     },
     "1:14/1 2:50/0 3:100/0 4:200/0 ",
     {}},
    {"AReachedMilestoneCreditsItsCash",
     [](G& t) { t.SetServerAnswers(20, 14); },
     [](G&) { return Claim(1); },
     "reward=50 cash=50 items=4 player=50",
     {}},
    {"ASecondClaimOnTheSameDayToastsAndKeepsTheCash",
     [](G& t) {
         // With 50 right answers, milestones 1 and 2 are both reached, so after the first claim
         // the second fails on the daily limit. The next row seeds the same counts without that
         // claim and gets the other toast.
         t.SetServerAnswers(60, 50);
         Claim(1);
     },
     [](G&) { return Claim(2); },
     "none player=50",
     {"抱歉！明日领取，每日仅可领取1次"}},
    {"AClaimPastAnUnclaimedMilestoneToasts",
     [](G& t) { t.SetServerAnswers(60, 50); },
     [](G&) { return Claim(2); },
     "none player=0",
     {"抱歉！你有未领取的通关奖励"}},
    {"AClaimOfAMilestoneNotReachedToastsTheNetworkText",
     nullptr,
     [](G&) { return Claim(1); },
     "none player=0",
     {"抱歉！网络出问题了。"}},
};
INSTANTIATE_TEST_SUITE_P(Challenges, GameApiTest, ::testing::ValuesIn(kChallengeCases), CaseName);

// --- Leaderboard ---

const ApiCase kRankCases[] = {
    {"TodaysBoardHasThePlayersRun",
     [](G&) {
         // Played through the wrapper because the board shows the run of right answers, which
         // SetServerAnswers does not set.
         for (int i = 0; i < 3; ++i) {
             T::Call(ServerManager::AnswerResultPost(1));
         }
     },
     [](G&) {
         const auto r = T::Call(ServerManager::RankTodayInfo());
         return r ? "places=" + N(r->rank_list.size()) +
                        " run=" + N(r->rank_list.at(0).continuous_right_count) +
                        " prize=" + N(r->rank_list.at(0).reward_cash) + " me=" + N(r->self_info.ranking) +
                        "/" + N(r->self_info.continuous_right_count)
                  : "none";
     },
     "places=1 run=3 prize=2000 me=1/3",
     {}},
    {"ThePopupTellsYesterday",
     nullptr,
     [](G&) {
         // The server's clock starts at kServerStart, so the expected date is fixed: the day
         // before it in Shanghai.
         const auto r = T::Call(ServerManager::RankPopupInfo());
         return r ? "date=" + r->rank_date + " hidden=" + N(r->not_show) : "none";
     },
     "date=2025-12-28 hidden=1",
     {}},
    {"ClosingThePopupReturnsTheCode",
     nullptr,
     [](G&) { return "code " + N(T::Call(ServerManager::RankPopupClose())); },
     "code 0",
     {}},
    {"APrizeWithdrawalWithoutWeChatReturnsItsCode",
     nullptr,
     [](G&) {
         const auto [code, data] = T::Call(ServerManager::RankWithDraw());
         return "code " + N(code) + (data ? " data" : "");
     },
     "code 20201",
     {}},
    {"APrizeWithdrawalWithoutAPrizeReturnsItsCode",
     [](G& t) { t.BindOnServer(); },
     [](G&) {
         const auto [code, data] = T::Call(ServerManager::RankWithDraw());
         return "code " + N(code) + (data ? " data" : "");
     },
     "code 20701",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Leaderboard, GameApiTest, ::testing::ValuesIn(kRankCases), CaseName);

// --- Settings and reward tiers ---

const ApiCase kConfigCases[] = {
    {"TheGameSettingsCarryTheAdTimesAndWithdrawTexts",
     nullptr,
     [](G&) {
         const auto c = T::Call(ServerManager::GetGameConfigInfo());
         return c ? "inter=" + N(c->ad_config.inter_time) +
                        " banner_from=" + N(c->ad_config.banner_start_level) +
                        " dialog=" + c->withdraw_config.dialog_limit_text
                  : "none";
     },
     "inter=60 banner_from=3 dialog=余额达到所选档位金额并完成微信绑定后即可申请提现",
     {}},
    {"TheRewardTiersComeInOrder",
     nullptr,
     [](G&) {
         const auto r = T::Call(ServerManager::RemoteRewardConfig());
         // front() and back() are undefined on an empty vector, so an empty list is treated like a
         // missing reply.
         if (!r || r->reward_config.empty()) {
             return std::string("none");
         }
         const S::RewardConfig& first = r->reward_config.front();
         // std::to_string writes six decimals, so 0.300000 cut to four characters gives 0.30; this
         // suits amounts with one digit before the point. " ordered" appears when the last level
         // equals the number of tiers.
         return "level=" + N(first.level) + " max=" + N(first.reward_max) +
                " pack=" + std::to_string(first.pack_cash_min).substr(0, 4) + "-" +
                std::to_string(first.pack_cash_max).substr(0, 4) +
                (r->reward_config.back().level == static_cast<int32_t>(r->reward_config.size()) ? " ordered"
                                                                                                : "");
     },
     "level=1 max=10 pack=0.30-0.80 ordered",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Settings, GameApiTest, ::testing::ValuesIn(kConfigCases), CaseName);

}  // namespace
