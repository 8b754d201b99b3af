#include <cstdio>

int main() {
    std::puts("movie-quiz: a casual film quiz game client (the game itself is not built yet).");
    return 0;
}
