#pragma once

#include <filesystem>
#include <ostream>

#include "app/shell/CommandLine.hpp"

namespace MovieQuiz {

// True when the program would run headless by itself (no display to open a window on)
// and was asked for nothing to do there: no --headless, no scripted play, no timed taps,
// drags, screenshots or --run-for. Left alone such a run would wait at the consent popup
// for ever with nothing on screen.
bool WantsHeadlessDemo(const CommandLine& c);

// Turns the run into a short scripted demo written under `demoDir` (created): a few
// questions at a quicker pace, their transcript and some screenshots, then the end of
// the run. Says so on `console`, with where the files go and how to get a window.
void SetUpHeadlessDemo(CommandLine& c, const std::filesystem::path& demoDir, std::ostream& console);

}  // namespace MovieQuiz
