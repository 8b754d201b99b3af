#pragma once

#include <stdexcept>
#include <string>

namespace QuizServer {

// A refusal that a handler reports to the player: the reply carries `code` and the
// message, and no data. Code 400 is the envelope-level "forbidden" of the protocol.
class ApiError : public std::runtime_error {
public:
    ApiError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

inline constexpr int kCodeOk = 0;
inline constexpr int kCodeForbidden = 400;

}  // namespace QuizServer
