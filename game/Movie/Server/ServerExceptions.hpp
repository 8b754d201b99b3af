#pragma once

#include <stdexcept>
#include <string>

namespace Movie::Server {

// The server refused the call with code 400 (bad signature, time or token); `message`
// is the server's text.
class ForbiddenException : public std::runtime_error {
public:
    explicit ForbiddenException(std::string message_)
        : std::runtime_error(message_.empty() ? "Forbidden" : message_), message(std::move(message_)) {}
    std::string message;
};

// A rejected session token. Declared for callers; the transport never raises it.
class TokenInvalidException : public std::runtime_error {
public:
    TokenInvalidException() : std::runtime_error("Token invalid") {}
};

// A reply with code 0 that carried no data, read by a call that needs its fields: the
// call failed (an unreadable reply reads this way too), it did not succeed empty.
class MissingDataException : public std::runtime_error {
public:
    explicit MissingDataException(const std::string& api)
        : std::runtime_error("Reply without data url =" + api) {}
};

}  // namespace Movie::Server
