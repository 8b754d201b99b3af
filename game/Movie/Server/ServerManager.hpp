#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Event.hpp"
#include "engine/task/Task.hpp"
#include "game/Movie/Server/ServerEnvelope.hpp"
#include "game/Movie/Server/ServerResponse.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/SyncTime.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"
#include "game/Ostra/WebForm.hpp"

namespace Ostra {
class WebForm;
}
namespace OrlinFramework::LocalReactiveProperty {
class LocalStringProperty;
}

namespace Movie::Server {

// The game's only client of its game server. Every call is a POST of a signed,
// encrypted envelope (ServerEnvelope) to the server base URL + an endpoint path; the
// reply's payload is decrypted with the same key. Main thread; several calls may be in
// flight at once. The transport neither retries nor shows messages: failures are
// exceptions of the awaited task, and interpreting a reply's code is the caller's job.
class ServerManager {
public:
    using Json = nlohmann::ordered_json;
    using LocalStringProperty = OrlinFramework::LocalReactiveProperty::LocalStringProperty;
    class AESUtils;

    static constexpr double kPostTimeoutSeconds = 3.0;
    static constexpr double kGetTimeoutSeconds = 5.0;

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

private:
    // `body`: the envelope's text (indented JSON).
    static Engine::Task<std::string> PostRequestAsync(std::string url, std::string body, bool withBlock);
    static Engine::Task<std::string> GetRequestAsync(std::string url, bool withBlock);
    // The reply text with its data decrypted (none when unreadable, logged).
    static std::optional<ServerEnvelope::Reply> ReadReplyEnvelope(const std::string& text);
    // Logs (without content) a reply that could not be read as the record.
    static void LogUnreadableResponse(const nlohmann::json::exception& error);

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
    const std::string text = co_await PostDataAsync(std::move(api), std::move(record), withBlock);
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
    const std::string text = co_await GetDataAsync(std::move(url), withBlock);
    co_return Json::parse(text).template get<T>();
}

}  // namespace Movie::Server
