#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// The daily leaderboard by longest run of right answers: "/api/rank/today", the previous
// day's result popup ("/api/rank/popup_info", "/api/rank/popup_close") and the withdrawal
// of its prize ("/api/rank/withdraw").
std::unique_ptr<EndpointFamily> MakeRankFamily();

}  // namespace QuizServer
