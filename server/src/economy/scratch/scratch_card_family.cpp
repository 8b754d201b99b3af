/*
 * Takes a player's scratch cards from grant to credit. Listing grants the period's cards on the
 * first look, and completing marks one card done and answers with the fresh list. The reward
 * submit then comes in through the callback registered for source 3 and uses up one completed
 * card. These steps are linked only by the rows of ScratchCardStore, so a reward sent before its
 * completion finds no card to use.
 */
#include "server/src/economy/scratch/scratch_card_family.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/economy/scratch/scratch_card_kinds.h"
#include "server/src/economy/scratch/scratch_card_store.h"
#include "server/src/economy/scratch/scratch_period.h"
#include "server/src/rewards/reward_codes.h"

namespace QuizServer {

namespace {

constexpr int kCardRewardSource = 3;

class ScratchCardFamily final : public EndpointFamily {
public:
    explicit ScratchCardFamily(std::shared_ptr<EconomyRandom> random) : m_random(std::move(random)) {}

    std::string_view Name() const override { return "scratch"; }

    void AddMigrations(MigrationList& migrations) const override {
        ScratchCardStore::AddMigrations(migrations);
    }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/scratch_card/list", Access::Session,
                      [this, &services](const RequestContext& ctx) {
                          // Listing needs a write transaction because the first look of a period
                          // inserts its cards.
                          return services.database.Write(
                              [&](Transaction& tx) { return Reply::Ok(ListCards(services, tx, ctx)); });
                      });
        endpoints.Add("/api/scratch_card/complete", Access::Session,
                      [this, &services](const RequestContext& ctx) { return Complete(services, ctx); });
        // The highest losing-card amount over all tiers, worked out once at registration. The
        // callback holds its own copy, so the claim is checked against this one cap and not
        // against the player's tier.
        std::int64_t consolationCap = 0;
        for (const auto& tier : services.rewardTiers.All()) {
            consolationCap = std::max(consolationCap, tier.MaxCardLoseCashFen());
        }
        services.rewardSources.Register(kCardRewardSource, "reward.card",
                                        [consolationCap](Transaction& tx, const RewardClaim& claim) {
                                            CreditCompletedCard(tx, claim, consolationCap);
                                        });
    }

private:
    // The current period's open cards, granting them on the period's first look.
    nlohmann::ordered_json ListCards(const Services& services, Transaction& tx,
                                     const RequestContext& ctx) const {
        const std::string period = ScratchPeriodOf(services.timeZone, ctx.now).Key();
        if (!ScratchCardStore::HasPeriod(tx, ctx.Player(), period)) {
            GrantPeriod(tx, ctx.Player(), period, ctx.now);
        }
        // Only the player's very first card is drawn with the first-card odds.
        bool firstPending = !ScratchCardStore::HasCompletedAny(tx, ctx.Player());
        auto items = nlohmann::ordered_json::array();
        // Cards come in slot order, so the mark falls on the lowest open slot and is dropped for
        // the rest. Once the player has completed a card in any period, no card carries it.
        for (const auto& card : ScratchCardStore::OpenCards(tx, ctx.Player(), period)) {
            items.push_back({{"is_first", firstPending ? 1 : 0},
                             {"is_free", card.is_free ? 1 : 0},
                             {"id", card.card_no},
                             {"image_url", ""}});
            firstPending = false;
        }
        return {{"items", std::move(items)}};
    }

    // kCardsPerPeriod different kinds in random order; the first one is free.
    void GrantPeriod(Transaction& tx, PlayerId player, const std::string& period, std::int64_t now) const {
        const auto kinds = ScratchCardKinds();
        std::vector<int> order(kinds.size());
        std::iota(order.begin(), order.end(), 0);
        // Fisher-Yates shuffle from the back: with six kinds, i goes from 5 down to 1 and swaps
        // with a draw between 0 and i. The table must not be empty, since the unsigned size() - 1
        // would wrap around.
        for (std::size_t i = order.size() - 1; i > 0; --i) {
            const auto j = static_cast<std::size_t>(m_random->Uniform(0, static_cast<std::int64_t>(i)));
            std::swap(order[i], order[j]);
        }
        // A table with fewer kinds than kCardsPerPeriod grants fewer cards instead of reading past
        // the end of the order. The shuffled entries are distinct, as the table's UNIQUE
        // (player_id, period, card_no) demands.
        const int count = std::min(kCardsPerPeriod, static_cast<int>(order.size()));
        for (int slot = 0; slot < count; ++slot) {
            ScratchCardStore::Grant(tx, player, period, slot, kinds[static_cast<std::size_t>(order[slot])].no,
                                    slot == 0, now);
        }
    }

    Reply Complete(const Services& services, const RequestContext& ctx) const {
        const int cardNo = RequireInt(ctx.payload, "id");
        return services.database.Write([&](Transaction& tx) {
            const std::string current = ScratchPeriodOf(services.timeZone, ctx.now).Key();
            // The current period goes first, so when the same card number is open in both periods
            // the newer card is completed.
            bool completed = ScratchCardStore::Complete(tx, ctx.Player(), current, cardNo, ctx.now);
            const std::int64_t periodStart = ScratchPeriodStart(services.timeZone, ctx.now);
            // In the first 600 seconds of a period the card may belong to the one before, found by
            // stepping one second back from the start. At 12:05 that is 11:59:59, index 0 of the
            // same day; at 00:05 it is 23:59:59, index 2 of the previous date.
            if (!completed && ctx.now - periodStart < kScratchCompletionGraceSeconds) {
                const std::string previous = ScratchPeriodOf(services.timeZone, periodStart - 1).Key();
                completed = ScratchCardStore::Complete(tx, ctx.Player(), previous, cardNo, ctx.now);
            }
            if (!completed) {
                return Reply::Refuse(EconomyCode::kUnknownCard, "no such open card");
            }
            // Listing in the same transaction leaves the finished card out of the answer. After a
            // completion in the grace time it can also grant the new period's cards.
            return Reply::Ok(ListCards(services, tx, ctx));
        });
    }

    // The claim is matched by currency and amount, not by a card number: the oldest completed card
    // that could pay it is marked and the search ends. Cards that cannot pay are passed over and
    // keep waiting. Nothing here changes a balance; both failures throw, with separate codes for
    // no waiting card and for an amount that fits none.
    static void CreditCompletedCard(Transaction& tx, const RewardClaim& claim, std::int64_t consolationCap) {
        const int submitType = claim.currency == Currency::Cash ? 1 : 2;
        const auto cards = ScratchCardStore::Uncredited(tx, claim.player);
        if (cards.empty()) {
            throw ApiError(RewardCode::kNothingToCredit, "no completed card waits for its reward");
        }
        for (const auto& card : cards) {
            const auto kind = FindScratchCardKind(card.card_no);
            if (kind && IsCardRewardAllowed(*kind, submitType, claim.amount, consolationCap)) {
                ScratchCardStore::MarkCredited(tx, card.id, claim.now);
                return;
            }
        }
        throw ApiError(RewardCode::kAmountOutOfBounds, "no completed card pays this reward");
    }

    std::shared_ptr<EconomyRandom> m_random;
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeScratchCardFamily(std::shared_ptr<EconomyRandom> random) {
    return std::make_unique<ScratchCardFamily>(std::move(random));
}

}  // namespace QuizServer
