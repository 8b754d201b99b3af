#pragma once

// What the endpoint wrappers of ServerManager share. Only their .cpp files include it.

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/task/Task.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/Server/ServerResponse.hpp"

namespace Movie::Server::ServerCalls {

// The toast of a failed call that has no more specific text.
inline constexpr const char* kNetworkErrorToast = "抱歉！网络出问题了。";

// The message of an error, for the log and the retry messages (never a payload: the
// transport's errors carry the URL or the network's text only).
std::string ErrorText(const std::exception_ptr& error);

// "Plain" handling: code 0 -> the reply's data (a reply without it is an error), another
// code -> none; errors of the transport propagate.
template <class T, class Record = std::nullptr_t>
Engine::Task<std::optional<T>> PostPlain(std::string api, Record record = nullptr) {
    Engine::Task<ServerResponse<T>> call = ServerManager::PostDataAsync<T>(api, std::move(record), false);
    const ServerResponse<T> response = co_await call;
    co_return PlainData(response, api);
}

// The whole reply, for callers that read its code; a reply of code 0 must carry its data
// (without it the call fails), since they take that as a success and read its fields.
template <class T, class Record = std::nullptr_t>
Engine::Task<ServerResponse<T>> PostReply(std::string api, Record record = nullptr, bool withBlock = false) {
    Engine::Task<ServerResponse<T>> call = ServerManager::PostDataAsync<T>(api, std::move(record), withBlock);
    ServerResponse<T> response = co_await call;
    if (response.code == 0) {
        RequireData(response, api);
    }
    co_return response;
}

// The outcome of a call tried several times.
template <class T>
struct Attempted {
    std::optional<ServerResponse<T>> response;  // the first reply; none when every attempt failed
    std::exception_ptr lastError;               // the error of the last failed attempt
};

// Posts `record` to `api` (no blocking overlay) up to `attempts` times, one right after
// the other, until a reply arrives. A reply of code 0 without its data is unreadable and
// counts as a failed attempt, like an error of the transport. After each failed attempt
// `onFailure(attempt, error)` runs with the 0-based number of the attempt.
template <class T, class Record>
Engine::Task<Attempted<T>> PostWithAttempts(std::string api, Record record, int attempts,
                                            std::function<void(int, const std::exception_ptr&)> onFailure) {
    Attempted<T> result;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        try {
            Engine::Task<ServerResponse<T>> call = ServerManager::PostDataAsync<T>(api, record, false);
            ServerResponse<T> response = co_await call;
            if (response.code == 0) {
                RequireData(response, api);
            }
            result.response = std::move(response);
            co_return result;
        } catch (...) {
            result.lastError = std::current_exception();
        }
        onFailure(attempt, result.lastError);
    }
    co_return result;
}

}  // namespace Movie::Server::ServerCalls
