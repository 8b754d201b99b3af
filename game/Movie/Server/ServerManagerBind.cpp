// WeChat binding: the server signs an authorisation request, the SDK runs the WeChat
// authorisation with it, and the server binds the code the SDK reports.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/RegexUnescape.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerClient.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSdk.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Ostra/AuthMessage.hpp"

namespace Movie::Server {
namespace {

using Data::PlayerData;

constexpr const char* kSignApi = "/api/user/wechat/sign";
constexpr const char* kBindApi = "/api/user/wechat/bind";
constexpr int32_t kAlreadyBound = 1010;
constexpr const char* kAuthFailedToast = "请求授权失败";

// The authorisation a binding waits for. `binding` numbers the bindings, so that the
// time-out of an earlier one never ends a later one.
struct PendingAuth {
    uint64_t binding = 0;
    bool waiting = false;               // the SDK has not answered yet
    Engine::ScopedConnection receiver;  // our receiver of the SDK's results, while waiting
};

PendingAuth& Pending() {
    static PendingAuth pending;
    return pending;
}

void StopWaitingForAuth() {
    Pending().waiting = false;
    Pending().receiver.Disconnect();
}

}  // namespace

Engine::Task<std::string> ServerManager::WXSignAsync() {
    Engine::Task<ServerResponse<SignResponse>> call = PostDataAsync<SignResponse>(kSignApi, nullptr, true);
    const ServerResponse<SignResponse> response = co_await call;
    if (response.code != 0) {
        throw std::runtime_error("Request refused url =" + std::string(kSignApi) +
                                 " code = " + std::to_string(response.code));
    }
    co_return RequireData(response, kSignApi).sign;
}

Engine::Task<ServerResponse<BindResponse>> ServerManager::WXBindAysnc(std::string authCode) {
    BindRequest request;
    request.auth_code = std::move(authCode);
    Engine::Task<ServerResponse<BindResponse>> call =
        ServerCalls::PostReply<BindResponse>(kBindApi, request, true);
    co_return co_await call;
}

Engine::Task<std::optional<BindResponse>> ServerManager::Bind() {
    if (Client().wechatBinding) {
        co_return std::nullopt;
    }
    Client().wechatBinding = true;
    Client().bindFinished = false;
    Client().bindReply.reset();
    // However this binding ends (an error included), the next one may start.
    struct EndOfBinding {
        ~EndOfBinding() {
            Client().wechatBinding = false;
            StopWaitingForAuth();
        }
    } endOfBinding;

    co_await SignAsync();
    const std::optional<ServerResponse<BindResponse>> reply = co_await WaitForBindFinish();
    std::optional<BindResponse> result;
    if (reply && reply->code == 0 && reply->data) {
        Engine::Log::Info("==========绑定成功");
        PlayerData::Instance().Avarta().SetValue(reply->data->avatar);
        PlayerData::Instance().NickName().SetValue(reply->data->nick_name);
        result = reply->data;
    }
    co_return result;
}

Engine::Task<std::optional<ServerResponse<BindResponse>>> ServerManager::WaitForBindFinish() {
    Engine::Task<> finished = Engine::WaitUntil([] { return Client().bindFinished; });
    co_await finished;
    co_return Client().bindReply;
}

bool ServerManager::IsBind() {
    return !PlayerData::Instance().Avarta().Value().empty();
}

Engine::Task<> ServerManager::SignAsync() {
    const uint64_t binding = ++Pending().binding;
    try {
        Engine::Task<std::string> signing = WXSignAsync();
        const std::string sign = RegexUnescape(co_await signing);
        Pending().waiting = true;
        // Results come on the SDK's threads; the binding goes on on the main thread.
        Pending().receiver = ServerSdk::AuthWechat(sign, [](const Ostra::AuthMessage& message) {
            Engine::MainThread::Post([message] { OnAuthResult(message); });
        });
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show("请求签名失败请检查网络");
        FinishBind(std::nullopt);
        co_return;
    }
    // The SDK may never answer (the player did not come back from WeChat): without this
    // the binding would never end and every later one would be refused as "running".
    // A minute is ample for the round trip through WeChat; an answer that comes later
    // finds no binding waiting and is dropped.
    // A named coroutine lambda that outlives its task (static), as GCC 12 needs.
    static const auto endUnanswered = [](uint64_t waitingBinding) -> Engine::Task<> {
        Engine::Task<> wait = Engine::Delay(kAuthTimeoutSeconds, Engine::TimeKind::Realtime);
        co_await wait;
        if (Pending().binding == waitingBinding && Pending().waiting) {
            Engine::Log::Warning("the WeChat authorisation did not answer in time");
            ServerToast::Show(kAuthFailedToast);
            FinishBind(std::nullopt);
        }
    };
    endUnanswered(binding).Forget();
}

void ServerManager::OnAuthResult(const Ostra::AuthMessage& message) {
    if (!Pending().waiting) {
        Engine::Log::Warning("an authorisation result came with no binding waiting for it; dropped");
        return;
    }
    StopWaitingForAuth();
    if (message.status == Ostra::AuthStatus::AUTH_SUCCESS) {
        BindAsync(message.auth_code).Forget();
        return;
    }
    ServerToast::Show(kAuthFailedToast);
    FinishBind(std::nullopt);
}

Engine::Task<> ServerManager::BindAsync(std::string authCode) {
    std::optional<ServerResponse<BindResponse>> reply;
    try {
        Engine::Task<ServerResponse<BindResponse>> call = WXBindAysnc(std::move(authCode));
        ServerResponse<BindResponse> response = co_await call;
        if (response.code == 0) {
            ServerToast::Show("绑定成功");
            PlayerData::Instance().Avarta().SetValue(response.data->avatar);
            PlayerData::Instance().NickName().SetValue(response.data->nick_name);
        } else if (response.code == kAlreadyBound) {
            ServerToast::Show("该账号已被绑定");
        } else {
            ServerToast::Show("账号绑定失败");
        }
        reply = std::move(response);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        ServerToast::Show("绑定失败请检查网络");
    }
    FinishBind(std::move(reply));
}

void ServerManager::FinishBind(std::optional<ServerResponse<BindResponse>> reply) {
    StopWaitingForAuth();
    Client().bindReply = std::move(reply);
    Client().bindFinished = true;
}

}  // namespace Movie::Server
