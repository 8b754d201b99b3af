#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Event.hpp"
#include "engine/json/BoundedJson.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/Server/ServerEnvelope.hpp"
#include "game/Movie/Server/ServerRecordsFwd.hpp"
#include "game/Movie/Server/ServerResponse.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/SyncTime.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"
#include "game/Ostra/WebForm.hpp"

namespace Ostra {
class WebForm;
struct AuthMessage;
}  // namespace Ostra
namespace OrlinFramework::LocalReactiveProperty {
class LocalStringProperty;
}

namespace Movie::Server {

class ServerClient;

// The last result AnswerResultPost reported, kept by the current client: reads and
// assignments of ServerManager::AnswerResultPostResult go to it.
struct ForwardedAnswerResult {
    operator int32_t() const;  // NOLINT: reads as the plain value it stands for
    ForwardedAnswerResult& operator=(int32_t result);
};

// The game's only client of its game server. Every call is a POST of a signed,
// encrypted envelope (ServerEnvelope) to the server base URL + an endpoint path; the
// reply's payload is decrypted with the same key. Main thread; several calls may be in
// flight at once. The transport neither retries nor shows messages: failures are
// exceptions of the awaited task, and interpreting a reply's code is the caller's job.
//
// The static calls act on the current ServerClient (ServerClient.hpp), which holds the
// state: settings, token, clock, the binding, the last answer result, the time-outs.
class ServerManager {
public:
    using Json = nlohmann::ordered_json;
    using LocalStringProperty = OrlinFramework::LocalReactiveProperty::LocalStringProperty;
    class AESUtils;

    // The default time-outs of a client (ServerClient::Timeouts can change them).
    static constexpr double kPostTimeoutSeconds = 3.0;
    static constexpr double kGetTimeoutSeconds = 5.0;
    // The current client (ServerClient::Current()).
    static ServerClient& Client();

    // The deployment settings (base URL, salts, payload key, CA file). Calls made before
    // they are set fail with std::logic_error.
    static void SetSettings(ServerSettings settings);
    static bool HasSettings();
    static const ServerSettings& Settings();

    // The session token, persisted under "token" ("" until login sets it).
    static LocalStringProperty& Token();
    // The synchronised server clock; login replaces it with a fresh one at each start.
    static SyncTime& ServerTime();

    // Raised once each per network exchange, in this order, also when it fails:
    // onRequest as the request is handed to the network, onResponse when it completed
    // (before the reply is examined). The argument: whether the call wants the
    // input-blocking overlay.
    static inline Engine::Event<bool> onRequest;
    static inline Engine::Event<bool> onResponse;

    // The typed call every endpoint wrapper uses. `obj` is the request record (a record
    // type with JSON fields, a JSON object, or nullptr / an empty optional for none).
    // Reply code 400 throws ForbiddenException; an unreadable reply reads as code 0
    // without data (see RequireData).
    template <class T, class Record = std::nullptr_t>
    static Engine::Task<ServerResponse<T>> PostDataAsync(std::string api, Record obj, bool withBlock);
    // Builds and sends the envelope; the raw reply text. `obj` null: no record.
    static Engine::Task<std::string> PostDataAsync(std::string api, Json obj, bool withBlock);

    // An unsigned GET of a complete URL whose body is read as the JSON of T.
    template <class T>
    static Engine::Task<T> GetDataAsync(std::string url, bool withBlock);
    static Engine::Task<std::string> GetDataAsync(std::string url, bool withBlock);

    // Steps of reading a reply text, for the typed call: decrypt, read as T, refuse 400.
    template <class T>
    static ServerResponse<T> ReadResponse(const std::string& text);

    // Auxiliary encoders, not used by the envelope.
    // A form of one field per property (the value's text) followed by "digest".
    static Ostra::WebForm CreateForm(const Json& parameters, const std::string& secretToken);
    // MD5 of the property values' texts in ordinal order of their names + the form salt.
    static std::string CreateToken(const Json& para);
    static std::string GetMd5Hash(std::string_view input);
    // The text reversed, then Base64-decoded to UTF-8 text (CryptoError if it is not Base64).
    static std::string DncodeServerResponse(std::string_view text);

    // --- Login, user info and server time (ServerManagerLogin.cpp) ---

    // Starts a fresh server clock and synchronises it with "/api/current_time"; on a
    // failure it toasts, falls back to the device's clock and returns false.
    static Engine::Task<bool> Initialize();
    // Logs the device in (a stored token skips the login request) and fetches the user
    // record; whether a user record arrived.
    static Engine::Task<bool> LoginAsync();
    // The user record, copied into PlayerData and published on the message broker; none
    // in single mode, on a refusal or when 5 attempts failed.
    static Engine::Task<std::optional<UserInfo>> GetUserInfo();
    // Loads "StartScene" again; the token and the server clock survive.
    static Engine::Task<> ReLogin();
    // Login-day statistics: total login days and the day-2 retention event.
    static void AnalyzeTimes(const UserInfo& info);
    // Ends once the active scene is "GameScene".
    static Engine::Task<> ShowLoginFailPopup();

    // --- The game API (ServerManagerQuiz.cpp, ServerManagerWithdraw.cpp,
    // ServerManagerActivities.cpp). "none" is a refusal of the server (a code other than
    // 0). Errors of the transport, and a reply of code 0 without the data the call needs
    // (MissingDataException), propagate unless a call says otherwise. ---

    static Engine::Task<std::optional<GameConfigResponse>> GetGameConfigInfo();
    // 5 attempts, a toast for each failed one; none on a refusal or when all failed.
    static Engine::Task<std::optional<QuestionResponse>> PostQuestionAsync();
    // Copies the answer counters (with the combo count) into local storage.
    static Engine::Task<std::optional<AnswerResultResponse>> AnswerInfoPost();
    // Reports a passed (1) or failed (2) question in up to 5 attempts and copies the
    // counters; fails after the fifth failed attempt.
    static Engine::Task<std::optional<AnswerResultResponse>> AnswerResultPost(int32_t result);
    // AnswerResultPost with the last result passed to it.
    static Engine::Task<std::optional<AnswerResultResponse>> ReTryAnswerResultPost();
    static inline ForwardedAnswerResult AnswerResultPostResult;
    // Credits a reward and takes the new balances; an error is toasted and rethrown.
    static Engine::Task<std::optional<RewardSubmitResponse>> RewardSubmitPost(int32_t rewardType,
                                                                              int32_t reward, int32_t source);
    static Engine::Task<> RewardVideoPost(int32_t type);
    static Engine::Task<std::optional<WithdrawListResponse>> GetWithdrawList();
    // The whole reply: the page toasts by its code.
    static Engine::Task<ServerResponse<WithdrawPostResponse>> WithdrawPost(int32_t sku_id);
    static Engine::Task<std::optional<RedeemCashResponse>> RedeemCashPost();
    static Engine::Task<std::optional<LotteryInfo>> GetLotteryInfo();
    static Engine::Task<std::optional<LotteryInfoResponse>> SpinLottery();
    // The reply code; code 0 also updates the cash.
    static Engine::Task<int32_t> LotteryWithdraw();
    static Engine::Task<std::optional<LotteryWithdrawInfoResponse>> LotteryWithdrawInfo();
    // Quiet: any failure is none.
    static Engine::Task<std::optional<ScratchCardInfoResponse>> ScratchCardInfo();
    static Engine::Task<std::optional<ScratchCardInfoResponse>> ScratchCardComplete(int32_t id);
    // Started, not awaited: refreshes LocalStorage::ScbChallengeFinger.
    static void ChallengeInfo();
    // These two toast an error and give none.
    static Engine::Task<std::optional<ChallengeListResponce>> ChallengeListInfo();
    // A refusal is toasted by its code (20301, 20302, others) and gives none.
    static Engine::Task<std::optional<ChallengeDrawRewardResonance>> ChallengeRewardSubmit(int32_t id);
    static Engine::Task<std::optional<ClockInInfoResponse>> ClockInInfo();
    static Engine::Task<std::optional<RankTodayInfoResponse>> RankTodayInfo();
    static Engine::Task<std::optional<RankPopupInfoResponse>> RankPopupInfo();
    // The reply code.
    static Engine::Task<int32_t> RankPopupClose();
    // The reply code with the prize paid (data on code 0).
    static Engine::Task<std::pair<int32_t, std::optional<RankWithDrawResponse>>> RankWithDraw();
    static Engine::Task<std::optional<RewardConfigsResponse>> RemoteRewardConfig();
    // The signed WeChat authorisation request.
    static Engine::Task<std::string> WXSignAsync();
    // The whole reply; code 0 names the bound account.
    static Engine::Task<ServerResponse<BindResponse>> WXBindAysnc(std::string authCode);

    // --- WeChat binding (ServerManagerBind.cpp) ---

    // Signs, authorises in the SDK and binds; the bound account, or none (a binding
    // already running, any failure, or no answer of the SDK within kAuthTimeoutSeconds).
    static Engine::Task<std::optional<BindResponse>> Bind();
    // Ends once the running binding has its bind reply (or its failure): the reply.
    static Engine::Task<std::optional<ServerResponse<BindResponse>>> WaitForBindFinish();
    // A player with an avatar counts as bound.
    static bool IsBind();
    // How long a binding waits for the SDK's authorisation result.
    static constexpr double kAuthTimeoutSeconds = 60.0;

private:
    // `body`: the envelope's text (indented JSON).
    static Engine::Task<std::string> PostRequestAsync(std::string url, std::string body, bool withBlock);
    static Engine::Task<std::string> GetRequestAsync(std::string url, bool withBlock);
    // The reply text with its data decrypted (none when unreadable, logged).
    static std::optional<ServerEnvelope::Reply> ReadReplyEnvelope(const std::string& text);
    // Logs (without content) a reply that could not be read as the record.
    static void LogUnreadableResponse(const nlohmann::json::exception& error);

    static Engine::Task<> SignAsync();
    static void OnAuthResult(const Ostra::AuthMessage& message);
    static Engine::Task<> BindAsync(std::string authCode);
    // Ends the running binding with `reply` (none: failed).
    static void FinishBind(std::optional<ServerResponse<BindResponse>> reply);

    template <class Record>
    static Json RecordJson(const Record& obj) {
        if constexpr (std::is_same_v<Record, std::nullptr_t>) {
            return nullptr;
        } else if constexpr (requires {
                                 obj.has_value();
                                 *obj;
                             }) {
            return obj ? Json(*obj) : Json(nullptr);
        } else {
            return Json(obj);
        }
    }
};

template <class T, class Record>
Engine::Task<ServerResponse<T>> ServerManager::PostDataAsync(std::string api, Record obj, bool withBlock) {
    Json record = RecordJson(obj);
    Engine::Task<std::string> exchange = PostDataAsync(std::move(api), std::move(record), withBlock);
    const std::string text = co_await exchange;
    co_return ReadResponse<T>(text);
}

template <class T>
ServerResponse<T> ServerManager::ReadResponse(const std::string& text) {
    ServerResponse<T> response;
    if (std::optional<ServerEnvelope::Reply> reply = ReadReplyEnvelope(text)) {
        response.code = reply->code;
        response.message = std::move(reply->message);
        if (reply->data && !reply->data->is_null()) {
            try {
                response.data = reply->data->template get<T>();
            } catch (const nlohmann::json::exception& e) {
                LogUnreadableResponse(e);
                response = ServerResponse<T>{};  // a reply that cannot be read keeps nothing
            }
        }
    }
    if (response.code == 400) {
        throw ForbiddenException(response.message);
    }
    return response;
}

template <class T>
Engine::Task<T> ServerManager::GetDataAsync(std::string url, bool withBlock) {
    Engine::Task<std::string> exchange = GetDataAsync(std::move(url), withBlock);
    const std::string text = co_await exchange;
    co_return Engine::ParseJson<Json>(text).template get<T>();
}

}  // namespace Movie::Server
