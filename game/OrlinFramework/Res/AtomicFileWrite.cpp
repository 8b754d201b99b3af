#include "game/OrlinFramework/Res/AtomicFileWrite.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace OrlinFramework::Res {
namespace {

std::runtime_error WriteError(const std::filesystem::path& path, const std::string& reason) {
    return std::runtime_error("cannot write " + path.string() + ": " + reason);
}

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw WriteError(path, std::strerror(errno));
        }
        written += static_cast<size_t>(n);
    }
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw WriteError(temp, std::strerror(errno));
    }
    try {
        WriteAll(fd, bytes, temp);
        if (::fsync(fd) != 0) {
            throw WriteError(temp, std::strerror(errno));
        }
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        throw WriteError(temp, reason);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        ::unlink(temp.c_str());
        throw WriteError(path, ec.message());
    }
}

}  // namespace OrlinFramework::Res
