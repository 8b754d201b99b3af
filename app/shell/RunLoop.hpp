#pragma once

#include <optional>
#include <string>

namespace MovieQuiz {

class Automation;
class ShellRenderer;

// Runs the game on the real clock from the first scene on: frames at the application's
// target rate (60 unless the game sets another), sleeping between them. Ends when the
// window is closed or a stop signal comes (0), the game quits (its exit code), --run-for has passed (0), or
// the first scene cannot load (1, logged). A screenshot that failed turns 0 into 1.
int RunGame(const std::string& firstScene, ShellRenderer& renderer, Automation& automation,
            std::optional<double> runForSeconds);

}  // namespace MovieQuiz
