/*
 * Serves the challenge endpoints: a summary flag, the full list and the claim of a reward. All
 * three start from a ChallengeView, which joins the right-answer total of the quiz counters with
 * the milestone ids already claimed, and the rules over it live in challenge_milestones. The two
 * info endpoints read only. Claim runs its check, the claim row and the cash credit inside one
 * write transaction, then answers with the refreshed list.
 */
#include "server/src/economy/challenge/challenge_family.h"

#include <algorithm>
#include <string>

#include "server/src/core/payload_fields.h"
#include "server/src/economy/challenge/challenge_milestones.h"
#include "server/src/economy/challenge/challenge_store.h"
#include "server/src/economy/economy_codes.h"
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

namespace {

// Everything the status rules need about one player. It is a snapshot taken in a single
// transaction, so the count and the claims belong together.
struct ChallengeView {
    int rightAnswers = 0;
    std::set<int> claimed;
};

ChallengeView ReadView(Transaction& tx, PlayerId player) {
    return {static_cast<int>(QuizProgress::Read(tx, player).right), ChallengeStore::Claimed(tx, player)};
}

// Status goes out as the enum's number: 0 locked, 1 claimable, 2 claimed. With 60 right answers
// and milestone 1 claimed, the four rows carry 2, 1, 0, 0.
nlohmann::ordered_json Items(const ChallengeView& view) {
    auto items = nlohmann::ordered_json::array();
    for (const auto& milestone : ChallengeMilestones()) {
        items.push_back(
            {{"id", milestone.id},
             {"need_quiz_count", milestone.need_quiz_count},
             {"reward_type", milestone.reward_type},
             {"reward", milestone.reward},
             {"status", static_cast<int>(ChallengeStatusOf(milestone, view.rightAnswers, view.claimed))}});
    }
    return items;
}

// Called only with a non-zero code from CheckChallengeClaim. The default branch therefore stands
// for kUnknownChallenge, the one refusal without its own case.
const char* ClaimRefusalText(int code) {
    switch (code) {
        case EconomyCode::kEarlierUnclaimed:
            return "an earlier challenge reward is unclaimed";
        case EconomyCode::kClaimedToday:
            return "one challenge reward a day";
        case EconomyCode::kAlreadyClaimed:
            return "challenge reward already claimed";
        case EconomyCode::kNotReached:
            return "challenge not reached yet";
        default:
            return "no such challenge";
    }
}

class ChallengeFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "challenge"; }

    void AddMigrations(MigrationList& migrations) const override {
        ChallengeStore::AddMigrations(migrations);
    }

    // The handlers hold services by reference, so it has to outlive the registry entries.
    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/challenge/info_v2", Access::Session, [&services](const RequestContext& ctx) {
            const auto view =
                services.database.Read([&](Transaction& tx) { return ReadView(tx, ctx.Player()); });
            const auto milestones = ChallengeMilestones();
            // One reached and unclaimed milestone is enough for status 1. The flag looks at
            // milestone statuses alone; the one-a-day rule is applied in Claim.
            const bool claimable = std::any_of(milestones.begin(), milestones.end(), [&view](const auto& m) {
                return ChallengeStatusOf(m, view.rightAnswers, view.claimed) == ChallengeStatus::Claimable;
            });
            return Reply::Ok({{"status", claimable ? 1 : 0}});
        });
        endpoints.Add("/api/challenge/list_v2", Access::Session, [&services](const RequestContext& ctx) {
            const auto view =
                services.database.Read([&](Transaction& tx) { return ReadView(tx, ctx.Player()); });
            return Reply::Ok({{"items", Items(view)}});
        });
        endpoints.Add("/api/challenge/draw_reward_v2", Access::Session,
                      [&services](const RequestContext& ctx) { return Claim(services, ctx); });
    }

private:
    static Reply Claim(Services& services, const RequestContext& ctx) {
        const int id = RequireInt(ctx.payload, "id");
        // The day is fixed once, before the transaction, so the check for today's claim and the
        // stored row cannot fall on different days.
        const std::int64_t day = services.timeZone.DayNumber(ctx.now);
        return services.database.Write([&](Transaction& tx) {
            ChallengeView view = ReadView(tx, ctx.Player());
            // The state is read again inside the write transaction, so the decision rests on
            // stored claims and not on what an earlier list reply showed.
            const int code = CheckChallengeClaim(id, view.rightAnswers, view.claimed,
                                                 ChallengeStore::ClaimedOnDay(tx, ctx.Player(), day));
            if (code != 0) {
                return Reply::Refuse(code, ClaimRefusalText(code));
            }
            // value() cannot fail here: code 0 means CheckChallengeClaim found this id in the
            // table.
            const auto milestone = FindChallengeMilestone(id).value();
            // The claim row goes in before the cash. If Add throws because the milestone or the
            // day is taken, the credit below is never reached.
            ChallengeStore::Add(tx, ctx.Player(), id, day, ctx.now);
            const Balances after =
                Ledger::Change(tx, ctx.Player(), Currency::Cash, milestone.reward, "challenge.reward",
                               ctx.now, "challenge:" + std::to_string(id));
            // The view was read before the insert, so the new id is added by hand; otherwise the
            // returned list would still show this milestone as claimable.
            view.claimed.insert(id);
            return Reply::Ok({{"cash", after.cash},
                              {"reward_type", milestone.reward_type},
                              {"reward", milestone.reward},
                              {"items", Items(view)}});
        });
    }
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeChallengeFamily() {
    return std::make_unique<ChallengeFamily>();
}

}  // namespace QuizServer
