#pragma once

namespace MovieQuiz {

// SIGINT and SIGTERM (Ctrl+C, a service manager) end the run like closing the window:
// the run loop sees the request at the next frame and stops everything in order.
void CatchStopSignals();
bool StopSignalReceived();

}  // namespace MovieQuiz
