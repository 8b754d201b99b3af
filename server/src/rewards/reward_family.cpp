/*
 * Credits rewards to the ledger, takes reports of watched videos and hands out the reward tiers.
 * Submit checks the payload, finds the rule registered for the source, then runs the rule's policy
 * and the balance change in one write transaction. The checks before the transaction return a
 * refusal, whereas the pass and bubble policies refuse by throwing. The rule registry belongs to
 * the shared services, and this family adds its two sources while its endpoints are set up.
 */
#include "server/src/rewards/reward_family.h"

#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/rewards/reward_claims.h"
#include "server/src/rewards/reward_codes.h"
#include "server/src/rewards/reward_rules.h"
#include "server/src/rewards/rewarded_videos.h"

namespace QuizServer {

namespace {

constexpr int kRewardTypeCash = 1;
constexpr int kRewardTypeCoin = 2;

constexpr int kLowestAdType = 0;
constexpr int kHighestAdType = 5;

class RewardFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "rewards"; }

    void AddMigrations(MigrationList& migrations) const override {
        RewardClaims::AddMigrations(migrations);
        RewardedVideos::AddMigrations(migrations);
    }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        // The policies keep references to the tiers and the time zone, so services must outlive
        // the registered rules.
        services.rewardSources.Register(kSourcePass, "reward.pass",
                                        PassRewardPolicy(services.rewardTiers, services.timeZone));
        services.rewardSources.Register(kSourceBubble, "reward.bubble",
                                        BubbleRewardPolicy(services.rewardTiers, services.timeZone));
        endpoints.Add("/api/reward/submit", Access::Session,
                      [&services](const RequestContext& ctx) { return Submit(services, ctx); });
        endpoints.Add("/api/user/rv_v2", Access::Session,
                      [&services](const RequestContext& ctx) { return RewardedVideo(services, ctx); });
        // The request context is unused: the reply is the whole set of tiers, whoever asks.
        endpoints.Add("/api/config", Access::Session, [&services](const RequestContext&) {
            return Reply::Ok(services.rewardTiers.ToReply());
        });
    }

private:
    static Reply Submit(Services& services, const RequestContext& ctx) {
        const int rewardType = RequireInt(ctx.payload, "reward_type");
        const int amount = RequireInt(ctx.payload, "reward");
        const int source = RequireInt(ctx.payload, "source");
        if (rewardType != kRewardTypeCash && rewardType != kRewardTypeCoin) {
            return Reply::Refuse(RewardCode::kUnknownRewardType, "reward_type must be 1 (cash) or 2 (coins)");
        }
        // The policies check only the upper bound, so zero and negative amounts have to be stopped
        // here; a negative one would otherwise lower the balance.
        if (amount <= 0) {
            return Reply::Refuse(RewardCode::kAmountOutOfBounds, "reward must be positive");
        }
        // The lookup happens on each request, so a source registered after these endpoints were
        // added is found too.
        const RewardSource* rule = services.rewardSources.Find(source);
        if (rule == nullptr) {
            return Reply::Refuse(RewardCode::kUnknownSource, "rewards from this source are not credited");
        }
        // The type was checked above, so whatever is not cash is coins here. One timestamp serves
        // both the rule and the ledger entry.
        const RewardClaim claim{ctx.Player(), rewardType == kRewardTypeCash ? Currency::Cash : Currency::Coin,
                                amount, source, ctx.now};
        const Balances balances = services.database.Write([&](Transaction& tx) {
            // The policy goes first because it judges the balance before this credit, and when it
            // throws, the ledger is not reached. It also stores the claim, which belongs in the
            // same transaction as the credit so that neither is kept without the other.
            rule->policy(tx, claim);
            return Ledger::Change(tx, claim.player, claim.currency, claim.amount, rule->ledgerReason,
                                  claim.now);
        });
        return Reply::Ok({{"cash", balances.cash}, {"coin", balances.coin}});
    }

    static Reply RewardedVideo(Services& services, const RequestContext& ctx) {
        const int type = RequireInt(ctx.payload, "type");
        // An ad type (banner 0 ... floating 5); the game reports its rewarded videos as 0.
        if (type < kLowestAdType || type > kHighestAdType) {
            throw ApiError(kCodeForbidden, "type must be an ad type from 0 to 5");
        }
        const std::int64_t day = services.timeZone.DayNumber(ctx.now);
        return services.database.Write([&](Transaction& tx) {
            // Counting and recording share the write transaction, so that parallel reports do not
            // both take the last free place. The report that fills the limit is still accepted;
            // the one after it is refused and not stored.
            if (RewardedVideos::CountOnDay(tx, ctx.Player(), day) >= RewardedVideos::kDailyReportLimit) {
                return Reply::Refuse(RewardCode::kReportLimit, "too many rewarded-video reports today");
            }
            RewardedVideos::Record(tx, ctx.Player(), day, type, ctx.now);
            return Reply::Ok();
        });
    }
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeRewardFamily() {
    return std::make_unique<RewardFamily>();
}

}  // namespace QuizServer
