#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Movie/Server/RecordJson.hpp"
#include "game/Movie/Server/ServerExceptions.hpp"

namespace Movie::Server {

// The server's reply: code 0 on success, other codes are the endpoint's results or
// errors; `data` is the decrypted payload record, none when the reply carried none.
template <class T>
struct ServerResponse {
    int32_t code = 0;
    std::string message;
    std::optional<T> data;
};

// The reply as it travels: `data` is the encrypted payload in URL-safe Base64.
struct ServerResponseEncrypt {
    int32_t code = 0;
    std::string message;
    std::optional<std::string> data;
};
MQ_RECORD_JSON_DECLARE(ServerResponseEncrypt)

// The data of a reply whose fields the caller reads. A reply of code 0 without data —
// the transport reads an unreadable reply this way — is a failed call: it throws
// MissingDataException naming `api` instead of passing for an empty success.
template <class T>
const T& RequireData(const ServerResponse<T>& response, const std::string& api) {
    if (!response.data) {
        throw MissingDataException(api);
    }
    return *response.data;
}

// "Plain" handling of a reply: code 0 -> its data (required, as above); another code ->
// none, for the caller to treat as the endpoint's refusal.
template <class T>
std::optional<T> PlainData(const ServerResponse<T>& response, const std::string& api) {
    if (response.code != 0) {
        return std::nullopt;
    }
    return RequireData(response, api);
}

}  // namespace Movie::Server
