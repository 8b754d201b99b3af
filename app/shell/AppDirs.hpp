#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace MovieQuiz {

// A folder the program needs cannot be found or made; the message names it.
class DirectoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the game keeps its data: the given folder, else $XDG_DATA_HOME/movie-quiz, else
// ~/.local/share/movie-quiz. Created (owner-only) when missing. Throws DirectoryError.
std::filesystem::path PrepareDataDir(const std::optional<std::filesystem::path>& given);

// $XDG_CONFIG_HOME/movie-quiz, else ~/.config/movie-quiz (not created here).
// Throws DirectoryError when neither variable gives an absolute path.
std::filesystem::path ConfigDir();

// Creates the folder (and its parents) owner-only when missing. Throws DirectoryError.
void CreateOwnerOnlyDirectory(const std::filesystem::path& dir);

}  // namespace MovieQuiz
