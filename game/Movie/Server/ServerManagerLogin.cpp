// Login, user info and the server clock.

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/DateTime.hpp"
#include "engine/core/Format.hpp"
#include "engine/core/Log.hpp"
#include "engine/reactive/MessageBroker.hpp"
#include "engine/scene/AsyncOperation.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/task/Delay.hpp"
#include "game/Movie/Data/PlayerData.hpp"
#include "game/Movie/LocalStorage.hpp"
#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/RequestRecords.hpp"
#include "game/Movie/Server/ServerCalls.hpp"
#include "game/Movie/Server/ServerExceptions.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerSdk.hpp"
#include "game/Movie/Server/ServerToast.hpp"
#include "game/Movie/Server/UserInfo.hpp"
#include "game/Movie/Util/EventAnalysisUtil.hpp"
#include "game/OrlinFramework/Utility.hpp"

namespace Movie::Server {
namespace {

using Data::PlayerData;
using OrlinFramework::Utility;

constexpr const char* kTimeApi = "/api/current_time";
constexpr const char* kLoginApi = "/api/user/login";
constexpr const char* kUserInfoApi = "/api/user/info";
constexpr int kAttempts = 5;
constexpr int32_t kLoginRefused = 1001;
// What the server answers (with code 400) to a session token it does not know.
constexpr std::string_view kTokenRefusal = "session token invalid";

// The user-info call's outcome, and whether its attempts were refused for the token.
struct UserInfoOutcome {
    std::optional<UserInfo> user;
    bool tokenRefused = false;
};

bool RefusedForTheToken(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const ForbiddenException& e) {
        return e.message == kTokenRefusal;
    } catch (...) {
    }
    return false;
}

Engine::Task<UserInfoOutcome> FetchUserInfo() {
    Engine::Log::Warning("=======deviceid  " + Utility::GetDeviceId());
    if (PlayerData::Instance().SingleMode()) {
        co_return UserInfoOutcome{};
    }
    UserInfoRequest request;
    request.android_id = Utility::GetAndroidID();
    std::function<void(int, const std::exception_ptr&)> onFailure = [](int attempt,
                                                                       const std::exception_ptr& error) {
        ServerToast::Show(Engine::Format("获取用户数据失败，尝试第{0}次重试", attempt));
        Engine::Log::Info(Engine::Format("======={0}", ServerCalls::ErrorText(error)));
    };
    Engine::Task<ServerCalls::Attempted<UserInfo>> call =
        ServerCalls::PostWithAttempts<UserInfo>(kUserInfoApi, request, kAttempts, std::move(onFailure));
    const ServerCalls::Attempted<UserInfo> attempted = co_await call;
    if (!attempted.response) {
        co_return UserInfoOutcome{std::nullopt, RefusedForTheToken(attempted.lastError)};
    }
    if (attempted.response->code != 0) {
        co_return UserInfoOutcome{};
    }
    const UserInfo info = *attempted.response->data;
    PlayerData::Instance().InitServerData(info);
    Engine::MessageBroker::Default().Publish(info);
    co_return UserInfoOutcome{info, false};
}

// The server time of a reply that can be used: code 0 with a time after 1970.
const ServerTimeResponse& UsableTime(const ServerResponse<ServerTimeResponse>& response) {
    if (response.code != 0) {
        throw std::runtime_error("Request refused url =" + std::string(kTimeApi) +
                                 " code = " + std::to_string(response.code));
    }
    const ServerTimeResponse& time = RequireData(response, kTimeApi);
    if (time.current_time <= 0) {
        throw std::runtime_error("the server sent no usable time url =" + std::string(kTimeApi));
    }
    return time;
}

}  // namespace

Engine::Task<bool> ServerManager::Initialize() {
    ServerTime() = SyncTime();
    try {
        Engine::Task<ServerResponse<ServerTimeResponse>> call =
            PostDataAsync<ServerTimeResponse>(kTimeApi, nullptr, false);
        const ServerResponse<ServerTimeResponse> response = co_await call;
        ServerTime().SyncServerTime(UsableTime(response));
        co_return true;
    } catch (const std::exception& e) {
        ServerToast::Show("连接服务器失败，请检查网络连接");
        Engine::Log::Error(e.what());
    }
    ServerTimeResponse deviceTime;
    deviceTime.current_time = static_cast<int32_t>(Engine::DateTime::UtcNow().ToUnixTimeSeconds());
    ServerTime().SyncServerTime(deviceTime);
    co_return false;
}

Engine::Task<bool> ServerManager::LoginAsync() {
    std::optional<UserInfo> user;
    if (!Token().Value().empty()) {
        Engine::Task<UserInfoOutcome> fetch = FetchUserInfo();
        UserInfoOutcome outcome = co_await fetch;
        user = std::move(outcome.user);
        if (outcome.tokenRefused) {
            // The server lost or revoked the session (a wiped database, say): keeping the
            // token would refuse every call forever, so the device registers again.
            Engine::Log::Warning("The server no longer knows the stored token: the device registers again");
            Token().SetValue("");
        }
    }
    if (Token().Value().empty()) {
        LoginRequest request;
        request.device_id = Utility::GetDeviceId();
        Engine::Log::Warning("=======deviceid" + request.device_id);
        std::function<void(int, const std::exception_ptr&)> onFailure = [](int attempt,
                                                                           const std::exception_ptr& error) {
            Engine::Log::Info(Engine::Format("======={0}", ServerCalls::ErrorText(error)));
            ServerToast::Show(Engine::Format("登陆失败，尝试第{0}次重试", attempt));
        };
        Engine::Task<ServerCalls::Attempted<LoginResponse>> call =
            ServerCalls::PostWithAttempts<LoginResponse>(kLoginApi, request, kAttempts, std::move(onFailure));
        const ServerCalls::Attempted<LoginResponse> attempted = co_await call;
        if (!attempted.response) {
            co_return false;
        }
        const ServerResponse<LoginResponse>& response = *attempted.response;
        if (response.code == 0) {
            const std::string& token = response.data->token;
            if (token.empty()) {
                // Storing it would leave the device logged out while we report a login.
                throw std::runtime_error("the login reply carries no token url =" + std::string(kLoginApi));
            }
            Token().SetValue(token);
            Util::EventAnalysisUtil::TraceVEvent(Util::EventKeys::CUS_LOGIN,
                                                 SDKBridge::Event::EventPlatform::All);
            user = co_await GetUserInfo();
        } else if (response.code == kLoginRefused) {
            co_return false;
        }
    }
    ServerSdk::SetUserId(PlayerData::Instance().Name().Value());
    co_return user.has_value();
}

Engine::Task<std::optional<UserInfo>> ServerManager::GetUserInfo() {
    Engine::Task<UserInfoOutcome> fetch = FetchUserInfo();
    UserInfoOutcome outcome = co_await fetch;
    co_return std::move(outcome.user);
}

Engine::Task<> ServerManager::ReLogin() {
    const std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync("StartScene");
    co_await load->Completion();
}

void ServerManager::AnalyzeTimes(const UserInfo& info) {
    LocalStorage::ThisLoginTime.Set(ServerTime().Now());
    LocalStorage::FirstLoginTime.Set(Utility::UnixTimeStampToDateTime(info.first_login));
    const Engine::DateTime thisLogin = LocalStorage::ThisLoginTime();
    const Engine::DateTime firstLogin = LocalStorage::FirstLoginTime();

    const int32_t days = static_cast<int32_t>((thisLogin - firstLogin).TotalDays());
    if (LocalStorage::TotalLoginDay() < days) {
        LocalStorage::TotalLoginDay.Set(days);
    }
    if (!LocalStorage::IsSecondDayLogin()) {
        const Engine::TimeSpan sinceSecondDay = thisLogin - firstLogin.Date().AddDays(1);
        if (sinceSecondDay > Engine::TimeSpan::Zero() && sinceSecondDay < Engine::TimeSpan::FromDays(1)) {
            LocalStorage::IsSecondDayLogin.Set(true);
            Util::EventAnalysisUtil::TraceVEvent(Util::EventKeys::CUS_RETENTION_DAY_1_LOGIN,
                                                 SDKBridge::Event::EventPlatform::All);
        }
    }
}

Engine::Task<> ServerManager::ShowLoginFailPopup() {
    Engine::Task<> inGame =
        Engine::WaitUntil([] { return Engine::SceneManager::GetActiveScene().name() == "GameScene"; });
    co_await inGame;
}

}  // namespace Movie::Server
