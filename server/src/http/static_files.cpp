#include "server/src/http/static_files.h"

#include <algorithm>
#include <array>
#include <utility>

namespace QuizServer {

std::optional<std::filesystem::path> StaticFilePath(const std::filesystem::path& root,
                                                    std::string_view relative) {
    if (relative.empty() || relative.size() > 512) {
        return std::nullopt;
    }
    std::filesystem::path file = root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        const bool plain = !segment.empty() && segment.front() != '.' &&
                           std::none_of(segment.begin(), segment.end(), [](char c) {
                               return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                           });
        if (!plain) {
            return std::nullopt;
        }
        file /= std::string(segment);
        start = end + 1;
    }
    return file;
}

std::string_view ContentTypeOf(const std::filesystem::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".css", "text/css"},
        {".js", "text/javascript"},
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".mp4", "video/mp4"},
        {".ogg", "audio/ogg"},
    }};
    const std::string extension = file.extension().string();
    for (const auto& [ext, type] : kTypes) {
        if (extension == ext) {
            return type;
        }
    }
    return "application/octet-stream";
}

}  // namespace QuizServer
