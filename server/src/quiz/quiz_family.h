#pragma once

#include <memory>

#include "server/src/endpoint_family.h"

namespace QuizServer {

// The current and next question, the answer counters and the reported results.
std::unique_ptr<EndpointFamily> MakeQuizFamily();

}  // namespace QuizServer
