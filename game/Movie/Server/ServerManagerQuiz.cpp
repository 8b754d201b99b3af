// The quiz calls: questions, answer counters, rewards and rewarded-video reports.

#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/QuizRecords.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerToast.hpp"

namespace Movie::Server {
namespace {

using Data::PlayerData;
using ServerCalls::kNetworkErrorToast;

constexpr const char* kQuestionsApi = "/api/quiz/questions";
constexpr const char* kAnswerInfoApi = "/api/quiz/info";
constexpr const char* kAnswerResultApi = "/api/quiz/result";
constexpr const char* kRewardSubmitApi = "/api/reward/submit";
constexpr const char* kRewardVideoApi = "/api/user/rv_v2";
constexpr int kAttempts = 5;

// The answer counters of a reply, in the order the screens expect their updates.
void ApplyAnswerCounters(const AnswerResultResponse& counters, bool withCombo) {
    LocalStorage::ScbHasWheelReward().SetValue(counters.has_wheel_reward);
    LocalStorage::ScbNextWheelRewardNeedCount().SetValue(counters.next_wheel_reward_need_count);
    PlayerData::Instance().StopPassReward().SetValue(counters.stop_pass_reward);
    LocalStorage::ScbQuestionId().SetValue(counters.total_quiz_count);
    LocalStorage::ScbCorrectNum().SetValue(counters.right_quiz_count);
    if (withCombo) {
        LocalStorage::AnswerComboCount.Set(counters.continuous_right_count);
    }
}

}  // namespace

Engine::Task<std::optional<QuestionResponse>> ServerManager::PostQuestionAsync() {
    std::function<void(int, const std::exception_ptr&)> onFailure = [](int attempt,
                                                                       const std::exception_ptr& error) {
        ServerToast::Show("网络出问题了，正在尝试连接");
        Engine::Log::Error(ServerCalls::ErrorText(error));
        if (attempt == kAttempts - 1) {
            ServerToast::Show(kNetworkErrorToast);
        }
    };
    Engine::Task<ServerCalls::Attempted<QuestionResponse>> call =
        ServerCalls::PostWithAttempts<QuestionResponse>(kQuestionsApi, nullptr, kAttempts,
                                                        std::move(onFailure));
    const ServerCalls::Attempted<QuestionResponse> attempted = co_await call;
    if (!attempted.response || attempted.response->code != 0) {
        co_return std::nullopt;
    }
    co_return attempted.response->data;
}

Engine::Task<std::optional<AnswerResultResponse>> ServerManager::AnswerInfoPost() {
    std::optional<AnswerResultResponse> counters;
    try {
        Engine::Task<std::optional<AnswerResultResponse>> call =
            ServerCalls::PostPlain<AnswerResultResponse>(kAnswerInfoApi);
        counters = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show(kNetworkErrorToast);
        throw;
    }
    if (counters) {
        ApplyAnswerCounters(*counters, true);
    }
    co_return counters;
}

Engine::Task<std::optional<AnswerResultResponse>> ServerManager::AnswerResultPost(int32_t result) {
    AnswerResultPostResult = result;
    AnswerResultRequest request;
    request.result = result;
    std::function<void(int, const std::exception_ptr&)> onFailure = [](int attempt,
                                                                       const std::exception_ptr& error) {
        Engine::Log::Error(ServerCalls::ErrorText(error));
        if (attempt == kAttempts - 1) {
            ServerToast::Show(kNetworkErrorToast);
        }
    };
    Engine::Task<ServerCalls::Attempted<AnswerResultResponse>> call =
        ServerCalls::PostWithAttempts<AnswerResultResponse>(kAnswerResultApi, request, kAttempts,
                                                            std::move(onFailure));
    const ServerCalls::Attempted<AnswerResultResponse> attempted = co_await call;
    if (!attempted.response) {
        std::rethrow_exception(attempted.lastError);
    }
    if (attempted.response->code != 0) {
        co_return std::nullopt;
    }
    ApplyAnswerCounters(*attempted.response->data, false);
    co_return attempted.response->data;
}

Engine::Task<std::optional<AnswerResultResponse>> ServerManager::ReTryAnswerResultPost() {
    co_return co_await AnswerResultPost(AnswerResultPostResult);
}

Engine::Task<std::optional<RewardSubmitResponse>> ServerManager::RewardSubmitPost(int32_t rewardType,
                                                                                  int32_t reward,
                                                                                  int32_t source) {
    RewardSubmitRequest request;
    request.reward_type = rewardType;
    request.reward = reward;
    request.source = source;
    std::optional<RewardSubmitResponse> balances;
    try {
        Engine::Task<std::optional<RewardSubmitResponse>> call =
            ServerCalls::PostPlain<RewardSubmitResponse>(kRewardSubmitApi, request);
        balances = co_await call;
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show("抱歉！网络出问题了，获取奖励失败!");
        throw;
    }
    if (balances) {
        PlayerData::Instance().Cash().SetValue(balances->cash);
        PlayerData::Instance().Coin().SetValue(balances->coin);
    }
    co_return balances;
}

Engine::Task<> ServerManager::RewardVideoPost(int32_t type) {
    RvResultRequest request;
    request.type = type;
    Engine::Task<ServerResponse<EmptyResponse>> call =
        PostDataAsync<EmptyResponse>(kRewardVideoApi, request, false);
    const ServerResponse<EmptyResponse> response = co_await call;
    if (response.code == 0) {
        Engine::Log::Info("rv上报成功");
    }
}

}  // namespace Movie::Server
