// The withdraw page's calls and the lottery wheel.

#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/LotteryRecords.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/WithdrawRecords.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::Server {
namespace {

using Data::PlayerData;
using ServerCalls::PostPlain;
using ServerCalls::PostReply;

}  // namespace

Engine::Task<std::optional<WithdrawListResponse>> ServerManager::GetWithdrawList() {
    return PostPlain<WithdrawListResponse>("/api/withdraw/list_v3");
}

Engine::Task<ServerResponse<WithdrawPostResponse>> ServerManager::WithdrawPost(int32_t sku_id) {
    WithDrawRequest request;
    request.sku_id = sku_id;
    request.android_id = OrlinFramework::Utility::GetAndroidID();
    Engine::Task<ServerResponse<WithdrawPostResponse>> call =
        PostReply<WithdrawPostResponse>("/api/withdraw_v3", request);
    co_return co_await call;
}

Engine::Task<std::optional<RedeemCashResponse>> ServerManager::RedeemCashPost() {
    return PostPlain<RedeemCashResponse>("/api/withdraw/redeem_cash");
}

Engine::Task<std::optional<LotteryInfo>> ServerManager::GetLotteryInfo() {
    return PostPlain<LotteryInfo>("/api/wheel/info");
}

Engine::Task<std::optional<LotteryInfoResponse>> ServerManager::SpinLottery() {
    Engine::Task<std::optional<LotteryInfoResponse>> call =
        PostPlain<LotteryInfoResponse>("/api/wheel/spin_v3");
    std::optional<LotteryInfoResponse> prize = co_await call;
    if (prize) {
        PlayerData::Instance().Cash().SetValue(prize->cash);
        PlayerData::Instance().Coin().SetValue(prize->coin);
    }
    co_return prize;
}

Engine::Task<int32_t> ServerManager::LotteryWithdraw() {
    Engine::Task<ServerResponse<LotteryWithdrawResponse>> call =
        PostReply<LotteryWithdrawResponse>("/api/wheel/withdraw_v3");
    const ServerResponse<LotteryWithdrawResponse> response = co_await call;
    if (response.code == 0) {
        PlayerData::Instance().Cash().SetValue(response.data->cash);
    }
    co_return response.code;
}

Engine::Task<std::optional<LotteryWithdrawInfoResponse>> ServerManager::LotteryWithdrawInfo() {
    return PostPlain<LotteryWithdrawInfoResponse>("/api/wheel/withdraw_info");
}

}  // namespace Movie::Server
