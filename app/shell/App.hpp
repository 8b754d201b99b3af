#pragma once

#include <span>
#include <string_view>

#include "game/Movie/SceneNames.hpp"

namespace MovieQuiz {

// The scene the game starts with.
inline constexpr const char* kFirstScene = Movie::SceneNames::Start;

// Exit codes of movie-quiz.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // could not start or run
inline constexpr int kExitBadInput = 2;    // bad command line or settings file
inline constexpr int kExitStuck = 3;       // the scripted player found nothing to tap
inline constexpr int kExitBalances = 4;    // after the scripted play the balances and the ledger differ
inline constexpr int kExitTourFailed = 5;  // the tour could not reach a page

// movie-quiz: reads the command line (the arguments after the program name), starts
// everything the game needs, runs it, and stops it all again in order. Returns the
// exit code.
int RunMovieQuiz(std::span<const std::string_view> args);

}  // namespace MovieQuiz
