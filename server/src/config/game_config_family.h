#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// The game configuration (/v1/config) from server/data/game_config.json.
std::unique_ptr<EndpointFamily> MakeGameConfigFamily();

}  // namespace QuizServer
