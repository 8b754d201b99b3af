/*
 * Finds the per-user data and config folders by the XDG rules and creates folders that only their
 * owner can enter. PrepareDataDir both finds and creates, while ConfigDir only names a path.
 */
#include "app/shell/AppDirs.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace MovieQuiz {
namespace {

constexpr const char* kAppFolder = "movie-quiz";

// An XDG base folder: the variable when it holds an absolute path (relative ones are
// to be ignored), else $HOME/<fallback>.
std::filesystem::path BaseDir(const char* variable, const char* fallbackUnderHome) {
    // An empty or relative value, such as "share", falls through to HOME.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        throw DirectoryError(std::string("neither ") + variable +
                             " nor HOME names an absolute folder; give the folder on the command line");
    }
    return std::filesystem::path(home) / fallbackUnderHome;
}

}  // namespace

// Works from the outermost missing parent inwards, so new parents get mode 0700 too. Folders that
// already exist keep their permissions.
void CreateOwnerOnlyDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        return;
    }
    // The root is its own parent and a one-part relative path has an empty one; both end the
    // recursion.
    if (!dir.parent_path().empty() && dir.parent_path() != dir) {
        CreateOwnerOnlyDirectory(dir.parent_path());
    }
    // EEXIST is accepted because another process may have made the folder meanwhile; the check
    // below still rejects a plain file of that name.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        throw DirectoryError("cannot create the folder " + dir.string() + ": " + std::strerror(errno));
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        throw DirectoryError(dir.string() + " is not a folder");
    }
}

std::filesystem::path PrepareDataDir(const std::optional<std::filesystem::path>& given) {
    const std::filesystem::path dir =
        given ? std::filesystem::absolute(*given) : BaseDir("XDG_DATA_HOME", ".local/share") / kAppFolder;
    CreateOwnerOnlyDirectory(dir);
    return dir;
}

std::filesystem::path ConfigDir() {
    return BaseDir("XDG_CONFIG_HOME", ".config") / kAppFolder;
}

}  // namespace MovieQuiz
