/*
 * Serves the clock-in info endpoint, which only reads: it turns the player's first login and the
 * request time into local day numbers and lets ReadClockInProgress count the days between them.
 */
#include "server/src/economy/clockin/clock_in_family.h"

#include "server/src/accounts/account_store.h"
#include "server/src/economy/clockin/clock_in_progress.h"

namespace QuizServer {

namespace {

class ClockInFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "clockin"; }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        endpoints.Add("/api/clock_in/info_v2", Access::Session, [&services](const RequestContext& ctx) {
            const auto progress = services.database.Read([&](Transaction& tx) {
                // The account is needed for its first login, where the count begins; value()
                // throws if no account is found.
                const auto player = AccountStore::Find(tx, ctx.Player()).value();
                return ReadClockInProgress(tx, ctx.Player(), services.timeZone.DayNumber(player.firstLogin),
                                           services.timeZone.DayNumber(ctx.now));
            });
            // clock_in_day leaves today out, and today_rv_count shows today's part. With 2 of 3
            // videos reported the day is still open; the third completes it without raising
            // clock_in_day until tomorrow.
            return Reply::Ok({{"clock_in_day", progress.clock_in_day},
                              {"today_rv_count", progress.today_rv_count},
                              {"need_rv_count", progress.need_rv_count}});
        });
    }
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeClockInFamily() {
    return std::make_unique<ClockInFamily>();
}

}  // namespace QuizServer
