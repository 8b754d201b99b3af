#pragma once

#include <chrono>
#include <cstdint>

namespace QuizServer {

// How the SQLite write-ahead log is kept in check. The defaults serve the server; tests
// shrink them.
struct CheckpointTuning {
    // A passive checkpoint (never waits for anyone) runs this often.
    std::chrono::milliseconds interval{1000};
    // Readers that never pause keep a passive checkpoint from restarting the log, which
    // then grows without end; past this size a truncating checkpoint waits for the readers
    // of the moment (writers queue behind it on their busy timeout) and empties the file.
    std::uintmax_t walLimitBytes = 16u << 20;
};

}  // namespace QuizServer
