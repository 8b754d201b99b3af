/*
 * Serves today's leaderboard, the popup about yesterday's result, and the payout of yesterday's
 * prize. Boards are not stored as such: each request that needs one rebuilds it from the day's top
 * runs through BuildRankBoard. The popup and the payout share two marks for the ranked day, the
 * closed popup and the once key of the withdrawal, and either one ends the prize. Only closing the
 * popup and withdrawing write to the database.
 */
#include "server/src/economy/rank/rank_family.h"

#include <string>

#include "server/src/accounts/account_store.h"
#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/economy/rank/rank_board.h"
#include "server/src/economy/rank/rank_popup.h"
#include "server/src/economy/rank/rank_store.h"
#include "server/src/economy/withdraw/payout.h"
#include "server/src/economy/withdraw/withdraw_state.h"
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

namespace {

constexpr std::size_t kMaxAndroidIdLength = 128;

// Names the prize of one ranked day, so day 20000 gives "rank:20000". Popup and payout must build
// the key the same way, or the popup would not notice a prize already withdrawn.
std::string PrizeOnceKey(std::int64_t rankDay) {
    return "rank:" + std::to_string(rankDay);
}

// A player as the board shows it; players without a bound account show as guests.
nlohmann::ordered_json RankInfo(Transaction& tx, PlayerId player, int run, int rewardCash) {
    // Needs an existing account; value() throws when Find returns nothing.
    const auto record = AccountStore::Find(tx, player).value();
    const std::string name = record.nickName.empty() ? "游客" + std::to_string(player) : record.nickName;
    return {{"nick_name", name},
            {"avatar", record.avatar},
            {"continuous_right_count", run},
            {"reward_cash", rewardCash}};
}

class RankFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "rank"; }

    void AddMigrations(MigrationList& migrations) const override { RankStore::AddMigrations(migrations); }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/rank/today", Access::Session,
                      [&services](const RequestContext& ctx) { return Today(services, ctx); });
        endpoints.Add("/api/rank/popup_info", Access::Session,
                      [&services](const RequestContext& ctx) { return PopupInfo(services, ctx); });
        endpoints.Add("/api/rank/popup_close", Access::Session, [&services](const RequestContext& ctx) {
            // Closing is stored under yesterday's number, the same day PopupInfo and Withdraw look
            // up. It also gives up the prize, since Withdraw refuses a closed day.
            const std::int64_t rankDay = services.timeZone.DayNumber(ctx.now) - 1;
            services.database.Write(
                [&](Transaction& tx) { RankStore::ClosePopup(tx, ctx.Player(), rankDay, ctx.now); });
            return Reply::Ok();
        });
        endpoints.Add("/api/rank/withdraw", Access::Session,
                      [&services](const RequestContext& ctx) { return Withdraw(services, ctx); });
    }

private:
    static Reply Today(Services& services, const RequestContext& ctx) {
        const std::int64_t today = services.timeZone.DayNumber(ctx.now);
        // The board, the names and the player's own run come from one read transaction.
        return services.database.Read([&](Transaction& tx) {
            const auto board = BuildRankBoard(RankStore::TopRunsOnDay(tx, today));
            auto list = nlohmann::ordered_json::array();
            for (const auto& place : board) {
                list.push_back(RankInfo(tx, place.entry.user_id, place.entry.best_run, place.reward_cash));
            }
            // The own run is read apart from the board, because a player outside the top places
            // has no entry there but still sees the run.
            const int ownRun = static_cast<int>(QuizProgress::BestStreakOnDay(tx, ctx.Player(), today));
            const auto own = FindRankPlace(board, ctx.Player());
            auto self = RankInfo(tx, ctx.Player(), ownRun, own ? own->reward_cash : 0);
            // Ranking 0 tells the client that the player is not on the board; real places start at
            // 1.
            self["ranking"] = own ? own->ranking : 0;
            return Reply::Ok({{"rank_list", std::move(list)}, {"self_info", std::move(self)}});
        });
    }

    static Reply PopupInfo(Services& services, const RequestContext& ctx) {
        const std::int64_t rankDay = services.timeZone.DayNumber(ctx.now) - 1;
        // One step before the start of today falls in yesterday, so the date text names the same
        // day as rankDay.
        const std::string rankDate = services.timeZone.DateText(services.timeZone.StartOfDay(ctx.now) - 1);
        // The board, the own run and both marks are gathered in one transaction, and
        // BuildRankPopup decides from them without reading anything itself.
        const RankPopup popup = services.database.Read([&](Transaction& tx) {
            return BuildRankPopup(BuildRankBoard(RankStore::TopRunsOnDay(tx, rankDay)), ctx.Player(),
                                  static_cast<int>(QuizProgress::BestStreakOnDay(tx, ctx.Player(), rankDay)),
                                  RankStore::PopupClosed(tx, ctx.Player(), rankDay),
                                  WithdrawalStore::HasOnceKey(tx, ctx.Player(), PrizeOnceKey(rankDay)));
        });
        return Reply::Ok({{"not_show", popup.not_show ? 1 : 0},
                          {"ranking", popup.ranking},
                          {"continuous_right_count", popup.continuous_right_count},
                          {"need_right_count", popup.need_right_count},
                          {"rank_date", rankDate},
                          {"status", static_cast<int>(popup.status)}});
    }

    // Pays yesterday's prize in one write transaction. The checks run from the account, through
    // the prize and its two marks, to the daily limit, and the first failure sets the reply. No
    // money moves until all of them have passed.
    static Reply Withdraw(Services& services, const RequestContext& ctx) {
        const std::string androidId = OptionalString(ctx.payload, "android_id");
        // The length is in bytes: 128 still passes and 129 throws, before any transaction is
        // opened.
        if (androidId.size() > kMaxAndroidIdLength) {
            throw ApiError(kCodeForbidden, "android_id is too long");
        }
        const std::int64_t rankDay = services.timeZone.DayNumber(ctx.now) - 1;
        return services.database.Write([&](Transaction& tx) {
            const Withdrawer w = LoadWithdrawer(tx, services.timeZone, ctx.Player(), ctx.now);
            if (const int code = CheckWithdrawer(w.state, &androidId); code != 0) {
                return Reply::Refuse(code, WithdrawRefusalText(code));
            }
            // The amount comes from the board rebuilt here, never from the request. A place
            // without a prize, such as the eleventh or one with a run under 3, is refused like no
            // place at all.
            const auto place =
                FindRankPlace(BuildRankBoard(RankStore::TopRunsOnDay(tx, rankDay)), ctx.Player());
            if (!place || place->reward_cash <= 0) {
                return Reply::Refuse(EconomyCode::kNoRankPrize, "no prize in yesterday's ranking");
            }
            // A closed popup and an earlier withdrawal get the same code; both mean the day's
            // prize is no longer available.
            if (RankStore::PopupClosed(tx, ctx.Player(), rankDay) ||
                WithdrawalStore::HasOnceKey(tx, ctx.Player(), PrizeOnceKey(rankDay))) {
                return Reply::Refuse(EconomyCode::kNoRankPrize, "prize withdrawn or given up");
            }
            // The limit is checked last, so a player without a prize hears that instead of being
            // told to come back another day.
            if (const int code = CheckDailyLimit(w.state); code != 0) {
                return Reply::Refuse(code, WithdrawRefusalText(code));
            }
            // The prize is paid out at once: credited and withdrawn in the same unit, so the
            // ledger shows both and the balance ends where it was.
            const std::string onceKey = PrizeOnceKey(rankDay);
            // The credit carries the same once key as the withdrawal record, which ties the two
            // entries to one ranked day.
            Ledger::Change(tx, ctx.Player(), Currency::Cash, place->reward_cash, "rank.prize", ctx.now,
                           onceKey);
            // The values are matched by position, so their order has to follow WithdrawalRecord.
            // The amount equals the credit above: first place gets 2000 fen in and 2000 fen out.
            const WithdrawalRecord record{ctx.Player(),
                                          WithdrawalKind::Rank,
                                          0,
                                          place->reward_cash,
                                          w.openid,
                                          androidId,
                                          w.day,
                                          ctx.now,
                                          onceKey};
            PayOut(tx, record, "withdraw.rank", EconomyCode::kNoRankPrize);
            return Reply::Ok({{"withdraw_cash", place->reward_cash}});
        });
    }
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeRankFamily() {
    return std::make_unique<RankFamily>();
}

}  // namespace QuizServer
