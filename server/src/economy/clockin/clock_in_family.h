#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// "/api/clock_in/info_v2": the 30-day clock-in track counted in rewarded videos.
std::unique_ptr<EndpointFamily> MakeClockInFamily();

}  // namespace QuizServer
