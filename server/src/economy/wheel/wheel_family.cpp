/*
 * Serves the lottery wheel through four session endpoints: two read the spin count and the open
 * withdraw chance, two change state by spinning and by withdrawing. Each handler does its database
 * work in a single Read or Write unit, so the spent chance, the spin row and the credited prize
 * belong together. A spin that wins a withdraw chance moves no money; it stores a row that
 * WithdrawInfo shows and that Withdraw pays out through PayOut while the row is still open. The
 * random source is the one thing the family holds itself; the rest comes from the Services passed
 * at registration.
 */
#include "server/src/economy/wheel/wheel_family.h"

#include <string>

#include "server/src/economy/economy_codes.h"
#include "server/src/economy/money.h"
#include "server/src/economy/wheel/wheel_prizes.h"
#include "server/src/economy/wheel/wheel_store.h"
#include "server/src/economy/withdraw/payout.h"
#include "server/src/economy/withdraw/withdraw_state.h"
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

namespace {

class WheelFamily final : public EndpointFamily {
public:
    explicit WheelFamily(std::shared_ptr<EconomyRandom> random) : m_random(std::move(random)) {}

    std::string_view Name() const override { return "wheel"; }

    void AddMigrations(MigrationList& migrations) const override { WheelStore::AddMigrations(migrations); }

    // The handlers keep a reference to `services`, and the spin handler keeps `this` as well, so
    // both must outlive the registered endpoints.
    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/wheel/info", Access::Session, [&services](const RequestContext& ctx) {
            const int spins = services.database.Read(
                [&](Transaction& tx) { return WheelStore::SpinCount(tx, ctx.Player()); });
            return Reply::Ok({{"spin_count", spins}});
        });
        // Spin needs `this` for m_random; the two withdraw handlers are static and need only the
        // services.
        endpoints.Add("/api/wheel/spin_v3", Access::Session,
                      [this, &services](const RequestContext& ctx) { return Spin(services, ctx); });
        endpoints.Add("/api/wheel/withdraw_info", Access::Session,
                      [&services](const RequestContext& ctx) { return WithdrawInfo(services, ctx); });
        endpoints.Add("/api/wheel/withdraw_v3", Access::Session,
                      [&services](const RequestContext& ctx) { return Withdraw(services, ctx); });
    }

private:
    Reply Spin(Services& services, const RequestContext& ctx) const {
        return services.database.Write([&](Transaction& tx) {
            // The chance is spent before the draw, so a player without one is refused before a
            // spin row or a ledger entry is written.
            if (!QuizProgress::UseWheelChance(tx, ctx.Player(), ctx.now)) {
                return Reply::Refuse(EconomyCode::kNoWheelChance, "no wheel chance open");
            }
            // Looked up ahead of the draw because an open chance takes the withdraw prizes out of
            // the table.
            const bool chanceOpen = WheelStore::OpenWithdrawChance(tx, ctx.Player(), ctx.now).has_value();
            // SpinCount must be read before AddSpin: a first spin is seen as 0 spins done. Counted
            // after the insert it would be 1, and the fixed first prize would never come up.
            const WheelPrize prize =
                DrawWheelPrize(*m_random, WheelStore::SpinCount(tx, ctx.Player()), chanceOpen);
            // The row id links the prize to its spin: spin 42 gives the ledger reference
            // "spin:42", or becomes the spin_id of a withdraw chance.
            const std::int64_t spinId = WheelStore::AddSpin(tx, ctx.Player(), prize, ctx.now);
            const std::string reference = "spin:" + std::to_string(spinId);
            switch (prize.type) {
                case WheelPrizeType::Cash:
                    Ledger::Change(tx, ctx.Player(), Currency::Cash, prize.amount, "wheel.prize", ctx.now,
                                   reference);
                    break;
                case WheelPrizeType::Coin:
                    Ledger::Change(tx, ctx.Player(), Currency::Coin, prize.amount, "wheel.prize", ctx.now,
                                   reference);
                    break;
                // No balance changes here. The chance opens at once and lapses 600 seconds later:
                // won at 1000, it lapses at 1600.
                case WheelPrizeType::WithdrawChance:
                    WheelStore::AddWithdrawChance(tx, ctx.Player(), spinId, prize.amount, ctx.now,
                                                  ctx.now + kWithdrawChanceWindowSeconds);
                    break;
            }
            // Read after the switch so that the reply already includes the prize just credited.
            const Balances balances = Ledger::Read(tx, ctx.Player());
            const bool chance = prize.type == WheelPrizeType::WithdrawChance;
            return Reply::Ok(
                {{"withdraw_amount_text", chance ? YuanWithTwoDecimals(prize.amount) : std::string()},
                 {"cash", balances.cash},
                 {"coin", balances.coin},
                 {"reward_type", static_cast<int>(prize.type)},
                 {"reward", prize.amount}});
        });
    }

    // Both replies carry the same four keys, with zeros and an empty text when no chance is open,
    // so the client can read them without testing for presence.
    static Reply WithdrawInfo(Services& services, const RequestContext& ctx) {
        const auto chance = services.database.Read(
            [&](Transaction& tx) { return WheelStore::OpenWithdrawChance(tx, ctx.Player(), ctx.now); });
        if (!chance) {
            return Reply::Ok({{"has_withdraw_reward", 0},
                              {"withdraw_amount_text", ""},
                              {"withdraw_start_time", 0},
                              {"withdraw_lose_time", 0}});
        }
        return Reply::Ok({{"has_withdraw_reward", 1},
                          {"withdraw_amount_text", YuanWithTwoDecimals(chance->amount)},
                          {"withdraw_start_time", chance->starts_at},
                          {"withdraw_lose_time", chance->lapses_at}});
    }

    // The amount comes from the stored chance, not from the request. The checks run in the order
    // binding, open chance, daily limit, and the first that fails decides the refusal code.
    static Reply Withdraw(Services& services, const RequestContext& ctx) {
        return services.database.Write([&](Transaction& tx) {
            const Withdrawer w = LoadWithdrawer(tx, services.timeZone, ctx.Player(), ctx.now);
            // A null android id skips the device checks of CheckWithdrawer and leaves the WeChat
            // binding as the only condition.
            if (const int code = CheckWithdrawer(w.state, nullptr); code != 0) {
                return Reply::Refuse(code, WithdrawRefusalText(code));
            }
            const auto chance = WheelStore::OpenWithdrawChance(tx, ctx.Player(), ctx.now);
            if (!chance) {
                return Reply::Refuse(EconomyCode::kNoWithdrawChance, "no open withdraw chance");
            }
            if (const int code = CheckDailyLimit(w.state); code != 0) {
                return Reply::Refuse(code, WithdrawRefusalText(code));
            }
            // A failed payout (not enough cash) rolls the mark back with the rest of the unit.
            WheelStore::MarkWithdrawn(tx, chance->id, ctx.now);
            // A wheel payout has no sku and no device id, hence the 0 and the empty text. The last
            // field is the once key: chance 7 gives "wheel:7", so a second payout of that chance
            // makes PayOut throw kNoWithdrawChance.
            const WithdrawalRecord record{ctx.Player(),
                                          WithdrawalKind::Wheel,
                                          0,
                                          chance->amount,
                                          w.openid,
                                          "",
                                          w.day,
                                          ctx.now,
                                          "wheel:" + std::to_string(chance->id)};
            const Balances after = PayOut(tx, record, "withdraw.wheel", EconomyCode::kNoWithdrawChance);
            return Reply::Ok({{"cash", after.cash}});
        });
    }

    std::shared_ptr<EconomyRandom> m_random;
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeWheelFamily(std::shared_ptr<EconomyRandom> random) {
    return std::make_unique<WheelFamily>(std::move(random));
}

}  // namespace QuizServer
