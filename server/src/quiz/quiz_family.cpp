/*
 * Answers the quiz requests: the current and next question, the counters, and the report of a
 * result. Each handler takes the player from the request context and reads that player's counters
 * from the database. The question shown follows from the total alone, so it is a reported result
 * that moves the player on. Info and Result reply with the same counters record, but only Result
 * writes.
 */
#include "server/src/quiz/quiz_family.h"

#include <optional>

#include "server/src/core/api_error.h"
#include "server/src/core/payload_fields.h"
#include "server/src/quiz/question_bank.h"
#include "server/src/quiz/quiz_progress.h"

namespace QuizServer {

namespace {

constexpr int kResultPassed = 1;
constexpr int kResultFailed = 2;

class QuizFamily final : public EndpointFamily {
public:
    std::string_view Name() const override { return "quiz"; }

    void AddMigrations(MigrationList& migrations) const override { QuizProgress::AddMigrations(migrations); }

    void AddEndpoints(Services& services, EndpointRegistry& endpoints) override {
        // The bank must be loaded before a question can be served; if a fault in it throws here,
        // none of the endpoints below is added.
        m_bank.emplace(QuestionBank::Load(services.resourceDir / "questions.json",
                                          services.resourceDir / "static" / "clips"));
        // The handlers keep references to services, and this one also to the family for its bank,
        // so both must outlive the registry.
        endpoints.Add("/api/quiz/questions", Access::Session,
                      [this, &services](const RequestContext& ctx) { return Questions(services, ctx); });
        endpoints.Add("/api/quiz/info", Access::Session,
                      [&services](const RequestContext& ctx) { return Info(services, ctx); });
        endpoints.Add("/api/quiz/result", Access::Session,
                      [&services](const RequestContext& ctx) { return Result(services, ctx); });
    }

private:
    nlohmann::ordered_json QuestionInfo(const Services& services, PlayerId player,
                                        std::int64_t number) const {
        const Question& q = m_bank->ForPlayer(player, number);
        return {{"question", q.question},
                {"point", q.point},
                {"video_url", services.StaticUrl("clips/" + q.clip)},
                {"error_answers", q.errorAnswers},
                {"right_answer", q.rightAnswer}};
    }

    Reply Questions(Services& services, const RequestContext& ctx) const {
        const QuizCounters c = services.database.ReadStatement(
            [&](Transaction& tx) { return QuizProgress::Read(tx, ctx.Player()); });
        // After 9 results the player gets numbers 9 and 10. In a bank of 10 questions the second
        // is already the first place of the next pass.
        return Reply::Ok({{"current_question_info", QuestionInfo(services, ctx.Player(), c.total)},
                          {"next_question_info", QuestionInfo(services, ctx.Player(), c.total + 1)}});
    }

    static bool PassRewardStopped(const Services& services, Transaction& tx, PlayerId player) {
        // Reads the balance in the caller's transaction, so the flag and the counters of one reply
        // come from the same one.
        return services.rewardTiers.PassRewardsStopped(Ledger::Read(tx, player).cash);
    }

    static Reply Info(Services& services, const RequestContext& ctx) {
        return services.database.Read([&](Transaction& tx) {
            return Reply::Ok(AnswerCountersReply(QuizProgress::Read(tx, ctx.Player()),
                                                 PassRewardStopped(services, tx, ctx.Player()), ctx.now));
        });
    }

    static Reply Result(Services& services, const RequestContext& ctx) {
        const int result = RequireInt(ctx.payload, "result");
        if (result != kResultPassed && result != kResultFailed) {
            throw ApiError(kCodeForbidden, "result must be 1 (passed) or 2 (failed)");
        }
        // Reading, applying and saving share one write transaction; a report working from counters
        // read outside it could overwrite another report's step.
        return services.database.Write([&](Transaction& tx) {
            const QuizCounters c = QuizRules::ApplyResult(QuizProgress::Read(tx, ctx.Player()),
                                                          result == kResultPassed, ctx.now);
            QuizProgress::Save(tx, ctx.Player(), c);
            if (result == kResultPassed) {
                // A run is not cut at midnight: 4 right answers yesterday and one today record 5
                // for today. A failed result has nothing to record and leaves the day's best
                // alone.
                QuizProgress::RecordStreak(tx, ctx.Player(), services.timeZone.DayNumber(ctx.now), c.streak,
                                           ctx.now);
            }
            return Reply::Ok(AnswerCountersReply(c, PassRewardStopped(services, tx, ctx.Player()), ctx.now));
        });
    }

    // Empty until AddEndpoints has run; QuestionInfo dereferences it without a check.
    std::optional<QuestionBank> m_bank;
};

}  // namespace

std::unique_ptr<EndpointFamily> MakeQuizFamily() {
    return std::make_unique<QuizFamily>();
}

}  // namespace QuizServer
