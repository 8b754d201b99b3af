/*
 * Defines how quiz replies are read and written. The questions in QuestionResponse are each read
 * as a record of their own, and a single entry of error_answers that is not a text fails the whole
 * reply.
 */
#include "game/Movie/Server/QuizRecords.hpp"

#include "game/Movie/Server/RecordJsonFields.hpp"

namespace Movie::Server {

MQ_RECORD_JSON_DEFINE(QuestionInfo, question, point, video_url, error_answers, right_answer)
MQ_RECORD_JSON_DEFINE(QuestionResponse, current_question_info, next_question_info)
MQ_RECORD_JSON_DEFINE(AnswerResultResponse, total_quiz_count, right_quiz_count, stop_pass_reward,
                      has_wheel_reward, wheel_reward_lose_time, next_wheel_reward_need_count,
                      continuous_right_count)
MQ_RECORD_JSON_DEFINE(RewardSubmitResponse, cash, coin)
MQ_RECORD_JSON_DEFINE(RewardResponse, current_cash, cash_reward)
MQ_RECORD_JSON_DEFINE(LimitResponse, complete, invite_count, standard_count)

}  // namespace Movie::Server
