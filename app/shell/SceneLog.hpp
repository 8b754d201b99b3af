#pragma once

#include "engine/core/Event.hpp"

namespace MovieQuiz {

// Logs "scene loaded: NAME" for every scene that loads, while the connection lives.
Engine::Connection LogSceneLoads();

}  // namespace MovieQuiz
