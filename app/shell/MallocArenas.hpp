#pragma once

namespace MovieQuiz {

// Keeps the C library's allocator to a few arenas. Left alone it gives each new thread
// an arena of its own (up to eight per core); the server's workers and the clip
// decoder's short-lived threads then spread the heap over dozens of arenas whose freed
// memory no other thread reuses, and the process grows with every question played.
// Call before the first thread starts.
void LimitMallocArenas();

}  // namespace MovieQuiz
