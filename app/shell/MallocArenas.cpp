#include "app/shell/MallocArenas.hpp"

#include <malloc.h>

namespace MovieQuiz {
namespace {

// The main thread's arena and one shared by every other thread: the game's logic runs
// on the main thread, the others (server workers, web and clip threads) allocate little.
constexpr int kArenas = 2;

}  // namespace

void LimitMallocArenas() {
    mallopt(M_ARENA_MAX, kArenas);
}

}  // namespace MovieQuiz
