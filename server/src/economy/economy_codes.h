#pragma once

// Reply codes of the economy endpoints. The client reacts to the codes it knows
// (withdraw toasts, the challenge toasts, the binding toast); the others are ours and
// reach the client as "other non-zero", which it treats as a plain refusal.
namespace QuizServer::EconomyCode {

// WeChat binding.
inline constexpr int kWeChatBoundElsewhere = 1010;  // the identity belongs to another player
inline constexpr int kPlayerBoundToOther = 1011;    // this player is bound to a different identity
inline constexpr int kAuthCodeInvalid = 1012;       // malformed, unknown, used or expired code

// Withdrawals (withdraw items, the wheel chance and the rank prize).
inline constexpr int kNotBound = 20201;
inline constexpr int kNotEnoughCash = 20202;
inline constexpr int kRequirementNotMet = 20203;
inline constexpr int kDailyLimit = 20204;
inline constexpr int kAccountAbnormal = 20205;
inline constexpr int kNotVerified = 20206;  // never sent: this server keeps no identity checks
inline constexpr int kIllegalUser = 20207;
inline constexpr int kUnknownItem = 20208;

// Ladders: the withdraw items that are taken in order, and the challenge milestones.
inline constexpr int kEarlierUnclaimed = 20301;
inline constexpr int kClaimedToday = 20302;
inline constexpr int kAlreadyClaimed = 20303;
inline constexpr int kNotReached = 20304;
inline constexpr int kUnknownChallenge = 20305;

// Coin exchange.
inline constexpr int kNotEnoughCoins = 20401;

// Wheel.
inline constexpr int kNoWheelChance = 20501;
inline constexpr int kNoWithdrawChance = 20502;

// Scratch cards.
inline constexpr int kUnknownCard = 20601;  // not among the player's open cards

// Leaderboard prize.
inline constexpr int kNoRankPrize = 20701;

}  // namespace QuizServer::EconomyCode
