#pragma once

// Reply codes of the reward endpoints (besides 0 and 400). The client treats any of them
// as "not credited" and carries on.
namespace QuizServer::RewardCode {

inline constexpr int kUnknownRewardType = 30101;  // reward_type is neither 1 (cash) nor 2 (coins)
inline constexpr int kUnknownSource = 30102;      // no rule accepts rewards from this source
inline constexpr int kAmountOutOfBounds = 30103;  // not positive, or above what the tier pays
inline constexpr int kNothingToCredit = 30104;    // nothing earned, or already credited
inline constexpr int kDailyLimit = 30105;         // the source's daily limit is reached
inline constexpr int kPassRewardStopped = 30106;  // pass rewards stopped (stop_pass_reward 1)
inline constexpr int kReportLimit = 30107;        // too many rewarded-video reports today
inline constexpr int kWrongCurrency = 30108;      // the source pays in the other currency

}  // namespace QuizServer::RewardCode
