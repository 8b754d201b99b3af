/*
 * Replaces a file in one step by way of a temporary file beside it. The temporary is created,
 * filled, synced and closed, then renamed over the target. An error at one of these steps throws,
 * and the guard object's destructor then removes the leftover.
 */
#include "app/shell/OwnerOnlyFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/shell/AppDirs.hpp"

namespace MovieQuiz {
namespace {

// Reads errno, so call it straight after the system call that failed.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw std::runtime_error("cannot " + what + " " + file.string() + ": " + std::strerror(errno));
}

// Closes the descriptor and removes the unfinished file unless it was handed on.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target)
        : m_path(target.string() + ".XXXXXX"), m_name(m_path.string()) {
        // mkstemp writes the chosen name over the X's in m_name, which therefore has to be a
        // writable buffer.
        m_fd = ::mkstemp(m_name.data());  // created 0600
        if (m_fd < 0) {
            Fail("create a file beside", target);
        }
        m_path = m_name;
    }
    ~TempFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_kept) {
            ::unlink(m_name.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Loops because write may take part of the text: if 4 of 10 bytes go out, the other 6 are
    // tried next.
    void Write(std::string_view text) {
        while (!text.empty()) {
            const ssize_t n = ::write(m_fd, text.data(), text.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                Fail("write", m_path);
            }
            text.remove_prefix(static_cast<size_t>(n));
        }
        // The sync comes before the rename, or a crash could leave the new name on incomplete
        // contents.
        if (::fchmod(m_fd, 0600) != 0 || ::fsync(m_fd) != 0) {
            Fail("finish", m_path);
        }
        const int fd = m_fd;
        // Cleared before closing so that the destructor does not close the descriptor a second
        // time if close fails.
        m_fd = -1;
        if (::close(fd) != 0) {
            Fail("close", m_path);
        }
    }
    void RenameTo(const std::filesystem::path& target) {
        if (::rename(m_name.c_str(), target.c_str()) != 0) {
            Fail("replace", target);
        }
        m_kept = true;
    }

private:
    std::filesystem::path m_path;
    std::string m_name;
    int m_fd = -1;
    bool m_kept = false;
};

}  // namespace

void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view text) {
    // A bare name such as client.json has no parent path, so the current folder is used.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    CreateOwnerOnlyDirectory(folder);
    if (::chmod(folder.c_str(), 0700) != 0) {
        Fail("make owner-only the folder", folder);
    }
    TempFile temp(file);
    temp.Write(text);
    temp.RenameTo(file);
    // The rename is durable once the folder's entry is on disk too.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace MovieQuiz
