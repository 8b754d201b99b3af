#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Movie/Server/RecordJson.hpp"

namespace Movie::Server {

// Replies of the quiz: questions, answer counters and the rewards they pay.

struct QuestionInfo {
    std::string question;
    std::string point;
    std::string video_url;  // the clip's address
    std::vector<std::string> error_answers;
    std::string right_answer;
};
MQ_RECORD_JSON_DECLARE(QuestionInfo)

struct QuestionResponse {
    QuestionInfo current_question_info;
    QuestionInfo next_question_info;
};
MQ_RECORD_JSON_DECLARE(QuestionResponse)

struct AnswerResultResponse {
    int32_t total_quiz_count = 0;
    int32_t right_quiz_count = 0;
    int32_t stop_pass_reward = 0;
    int32_t has_wheel_reward = 0;
    int32_t wheel_reward_lose_time = 0;  // Unix seconds
    int32_t next_wheel_reward_need_count = 0;
    int32_t continuous_right_count = 0;
};
MQ_RECORD_JSON_DECLARE(AnswerResultResponse)

struct RewardSubmitResponse {
    int32_t cash = 0;  // the new balances
    int32_t coin = 0;
};
MQ_RECORD_JSON_DECLARE(RewardSubmitResponse)

// Declared for the server's older endpoints; no call reads them.
struct RewardResponse {
    float current_cash = 0;
    float cash_reward = 0;
};
MQ_RECORD_JSON_DECLARE(RewardResponse)

struct LimitResponse {
    int32_t complete = 0;
    int32_t invite_count = 0;
    int32_t standard_count = 0;
};
MQ_RECORD_JSON_DECLARE(LimitResponse)

}  // namespace Movie::Server
