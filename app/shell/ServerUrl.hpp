#pragma once

#include <string>

namespace MovieQuiz {

// What is wrong with a game server base URL ("https://host/stage"), or "" when it can be
// used: http(s), a host, a plain stage path without a trailing '/', query or fragment,
// and plain http only to this machine (the web requests refuse it elsewhere).
std::string ServerUrlProblem(const std::string& url);

}  // namespace MovieQuiz
