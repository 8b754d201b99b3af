// movie-quiz: the film quiz game (see app/shell/App.hpp and `movie-quiz --help`).

#include <string_view>
#include <vector>

#include "app/shell/App.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return MovieQuiz::RunMovieQuiz(args);
}
