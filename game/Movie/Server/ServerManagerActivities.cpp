// Game settings, reward tiers, scratch cards, challenges, clock-in and the leaderboard.

#include <string>

#include "engine/core/Log.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ActivityRecords.hpp"
#include "game/Movie/Server/ConfigRecords.hpp"
#include "game/Movie/Server/RankRecords.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::Server {
namespace {

using Data::PlayerData;
using ServerCalls::kNetworkErrorToast;
using ServerCalls::PostPlain;

constexpr const char* kChallengeInfoApi = "/api/challenge/info_v2";
// Used twice in ChallengeRewardSubmit, for the request and for the check of its data, so both name
// the same endpoint.
constexpr const char* kChallengeRewardApi = "/api/challenge/draw_reward_v2";

// The toast of a refused challenge reward.
const char* ChallengeRefusalToast(int32_t code) {
    switch (code) {
        case 20301:
            return "抱歉！你有未领取的通关奖励";
        case 20302:
            return "抱歉！明日领取，每日仅可领取1次";
        default:
            return kNetworkErrorToast;
    }
}

Engine::Task<> RefreshChallengeFinger() {
    // Starts as false, so a refusal or a caught failure also clears the flag instead of keeping an
    // earlier true.
    bool claimable = false;
    try {
        Engine::Task<std::optional<ChallengeInfoResponse>> call =
            PostPlain<ChallengeInfoResponse>(kChallengeInfoApi);
        const std::optional<ChallengeInfoResponse> info = co_await call;
        // Status 1 gives true; another status, or no record at all, gives false.
        claimable = info && info->status == 1;
    } catch (const std::exception& e) {
        // Handled here because ChallengeInfo() starts this task without awaiting it, so no caller
        // could catch the error.
        Engine::Log::Error(e.what());
        ServerToast::Show(kNetworkErrorToast);
    }
    LocalStorage::ScbChallengeFinger().SetValue(claimable);
}

}  // namespace

// Not a coroutine itself: it hands on the task of PostPlain, so a failure appears when the caller
// awaits that task.
Engine::Task<std::optional<GameConfigResponse>> ServerManager::GetGameConfigInfo() {
    return PostPlain<GameConfigResponse>("/v1/config");
}

Engine::Task<std::optional<RewardConfigsResponse>> ServerManager::RemoteRewardConfig() {
    return PostPlain<RewardConfigsResponse>("/api/config");
}

Engine::Task<std::optional<ScratchCardInfoResponse>> ServerManager::ScratchCardInfo() {
    // The card tab refreshes this often and on its own; a failure just leaves the list as it is.
    try {
        Engine::Task<std::optional<ScratchCardInfoResponse>> call =
            PostPlain<ScratchCardInfoResponse>("/api/scratch_card/list");
        // The await has to happen inside the try. Returning the task directly would leave this
        // block before the request failed, and the error would reach the caller.
        co_return co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<ScratchCardInfoResponse>> ServerManager::ScratchCardComplete(int32_t id) {
    ScratchCardCompleteRequest request;
    request.id = id;
    return PostPlain<ScratchCardInfoResponse>("/api/scratch_card/complete", request);
}

void ServerManager::ChallengeInfo() {
    RefreshChallengeFinger().Forget();
}

Engine::Task<std::optional<ChallengeListResponce>> ServerManager::ChallengeListInfo() {
    try {
        Engine::Task<std::optional<ChallengeListResponce>> call =
            PostPlain<ChallengeListResponce>("/api/challenge/list_v2");
        // Only an exception leads to the toast below; an empty result from PostPlain is passed on
        // without one.
        co_return co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show(kNetworkErrorToast);
    }
    co_return std::nullopt;
}

Engine::Task<std::optional<ChallengeDrawRewardResonance>> ServerManager::ChallengeRewardSubmit(int32_t id) {
    ChallengeDrawRewardRequest request;
    request.id = id;
    std::optional<ChallengeDrawRewardResonance> reward;
    try {
        // Uses the typed call instead of PostPlain because the toast depends on the reply's code,
        // for example 20302 for a reward that can be claimed only tomorrow. Code 400 does not get
        // that far: ReadResponse throws for it, and the catch below shows the network error toast.
        Engine::Task<ServerResponse<ChallengeDrawRewardResonance>> call =
            PostDataAsync<ChallengeDrawRewardResonance>(kChallengeRewardApi, request, false);
        const ServerResponse<ChallengeDrawRewardResonance> response = co_await call;
        if (response.code != 0) {
            ServerToast::Show(ChallengeRefusalToast(response.code));
            co_return std::nullopt;
        }
        // Code 0 without data counts as a failure here and ends in the catch below, so the balance
        // is never taken from an absent record.
        reward = RequireData(response, kChallengeRewardApi);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show(kNetworkErrorToast);
        co_return std::nullopt;
    }
    // Reached only with a reward, since the other paths have returned. The reply carries the new
    // balance, not an increment: a cash of 500 sets the player's cash to 500. Being outside the
    // try, an error raised by this update goes to the caller and is not toasted as a network
    // failure.
    PlayerData::Instance().Cash().SetValue(reward->cash);
    co_return reward;
}

Engine::Task<std::optional<ClockInInfoResponse>> ServerManager::ClockInInfo() {
    return PostPlain<ClockInInfoResponse>("/api/clock_in/info_v2");
}

Engine::Task<std::optional<RankTodayInfoResponse>> ServerManager::RankTodayInfo() {
    return PostPlain<RankTodayInfoResponse>("/api/rank/today");
}

Engine::Task<std::optional<RankPopupInfoResponse>> ServerManager::RankPopupInfo() {
    return PostPlain<RankPopupInfoResponse>("/api/rank/popup_info");
}

// Returns the code without judging it and does not ask for data. An unreadable reply also arrives
// as code 0, so 0 alone does not prove that the server accepted the call.
Engine::Task<int32_t> ServerManager::RankPopupClose() {
    Engine::Task<ServerResponse<EmptyResponse>> call =
        PostDataAsync<EmptyResponse>("/api/rank/popup_close", nullptr, false);
    const ServerResponse<EmptyResponse> response = co_await call;
    co_return response.code;
}

Engine::Task<std::pair<int32_t, std::optional<RankWithDrawResponse>>> ServerManager::RankWithDraw() {
    RankWithDrawRequest request;
    request.android_id = OrlinFramework::Utility::GetAndroidID();
    Engine::Task<ServerResponse<RankWithDrawResponse>> call =
        ServerCalls::PostReply<RankWithDrawResponse>("/api/rank/withdraw", request);
    // Not const, so that the data can be moved into the pair. The data stays optional and the
    // caller must test it, not just the code, before using the prize.
    ServerResponse<RankWithDrawResponse> response = co_await call;
    co_return std::make_pair(response.code, std::move(response.data));
}

}  // namespace Movie::Server
