/*
 * Creates folders and files for their owner alone, and describes paths whose mode is wider. The
 * narrow mode goes into the creating system call itself, so a new path is never briefly open to
 * others.
 */
#include "server/src/storage/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace QuizServer {

namespace fs = std::filesystem;

void CreateOwnerOnlyFolder(const fs::path& folder) {
    if (fs::exists(folder)) {
        return;
    }
    fs::create_directories(folder.parent_path().empty() ? fs::path(".") : folder.parent_path());
    // EEXIST is fine: another process may have made the folder since the check above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot create " + folder.string() + ": " + std::strerror(errno));
    }
}

void MakeOwnerOnlyFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    }
    struct stat info {};
    // Check and change both go through the open descriptor, so they concern the same file even if
    // the path is renamed meanwhile.
    const bool ok = ::fstat(fd, &info) == 0 && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    // close may overwrite errno, so the reason is saved first.
    const int error = errno;
    ::close(fd);
    if (!ok) {
        throw std::runtime_error("cannot make " + file.string() + " owner-only: " + std::strerror(error));
    }
}

std::optional<std::string> OpenToOthers(const fs::path& path, const std::string& what) {
    struct stat info {};
    // A path that cannot be examined gives no warning. Mode 0644 leaves 044 after the mask and is
    // reported as 644.
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & 077) == 0) {
        return std::nullopt;
    }
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
    return what + " " + path.string() + " is open to other users (mode " + mode +
           "); it holds secrets: chmod " + (S_ISDIR(info.st_mode) ? "700" : "600") + " it";
}

}  // namespace QuizServer
