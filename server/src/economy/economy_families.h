#pragma once

#include "server/src/endpoint_family.h"

namespace QuizServer::Economy {

// Adds the economy families in the order of their schema steps: the WeChat binding and
// the withdrawals first (the wheel and the leaderboard pay out through them), then the
// wheel, scratch cards, challenges, clock-in and the leaderboard.
void AddEconomyFamilies(EndpointFamilies& families);

}  // namespace QuizServer::Economy
