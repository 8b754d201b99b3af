#pragma once

// The game server's records by name, for headers that only pass them along.
namespace Movie::Server {

struct EmptyRequest;
struct LoginRequest;
struct UserInfoRequest;
struct AnswerResultRequest;
struct RewardSubmitRequest;
struct RvResultRequest;
struct WithDrawRequest;
struct ScratchCardCompleteRequest;
struct ChallengeDrawRewardRequest;
struct RankWithDrawRequest;
struct BindRequest;

struct ServerTimeResponse;
struct LoginResponse;
struct UserInfo;
struct SignResponse;
struct BindResponse;
struct EmptyResponse;
struct GameConfigResponse;
struct RewardConfigsResponse;
struct QuestionResponse;
struct AnswerResultResponse;
struct RewardSubmitResponse;
struct WithdrawListResponse;
struct WithdrawPostResponse;
struct RedeemCashResponse;
struct LotteryInfo;
struct LotteryInfoResponse;
struct LotteryWithdrawResponse;
struct LotteryWithdrawInfoResponse;
struct ScratchCardInfoResponse;
struct ChallengeInfoResponse;
struct ChallengeListResponce;
struct ChallengeDrawRewardResonance;
struct ClockInInfoResponse;
struct RankTodayInfoResponse;
struct RankPopupInfoResponse;
struct RankWithDrawResponse;

}  // namespace Movie::Server
