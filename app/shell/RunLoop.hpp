#pragma once

#include <optional>
#include <string>

namespace MovieQuiz {

class Automation;
class ScriptedPlayer;
class ShellRenderer;
class Tour;

// Runs the game on the real clock from the first scene on: frames at the application's
// target rate (60 unless the game sets another), sleeping between them. Ends when the
// window is closed or a stop signal comes (0), the game quits (its exit code), --run-for has passed (0), or
// the first scene cannot load (1, logged). A screenshot that failed turns 0 into 1.
// With a scripted player the run also ends when it has played its questions (0) or is
// stuck (kExitStuck). Game time runs `timeScale` times the real clock (the unscaled and
// real-time clocks stay real). With a tour the run ends when it has walked every page
// (0) or could not reach one (kExitTourFailed).
int RunGame(const std::string& firstScene, ShellRenderer& renderer, Automation& automation,
            std::optional<double> runForSeconds, ScriptedPlayer* player = nullptr, double timeScale = 1.0,
            Tour* tour = nullptr);

}  // namespace MovieQuiz
