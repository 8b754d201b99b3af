#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// Server time, login by device id and the user record; owns the players, sessions and
// ledger tables (the first schema steps, every other family builds on them).
std::unique_ptr<EndpointFamily> MakeAccountFamily();

}  // namespace QuizServer
