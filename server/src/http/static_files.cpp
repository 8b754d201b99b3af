/*
 * Turns the text of a static file request into checked values: a path below the root, a byte range
 * and a content type. The functions are independent, keep no state and work on text and numbers
 * alone, without touching the disk, so the caller must find out whether the file exists and how
 * large it is.
 */
#include "server/src/http/static_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace QuizServer {

std::optional<std::filesystem::path> StaticFilePath(const std::filesystem::path& root,
                                                    std::string_view relative) {
    if (relative.empty() || relative.size() > 512) {
        return std::nullopt;
    }
    std::filesystem::path file = root;
    std::size_t start = 0;
    // `<=` gives a trailing slash one more, empty segment, so "a/" is refused instead of being
    // read as "a". Without a trailing slash, start ends at size + 1 and the loop stops.
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = relative.substr(start, end - start);
        // The empty test comes first because front() needs a character. The leading dot test
        // covers ".", ".." and hidden names at once.
        const bool plain = !segment.empty() && segment.front() != '.' &&
                           std::none_of(segment.begin(), segment.end(), [](char c) {
                               // The cast matters where char is signed: bytes from 0x80 up, as in
                               // UTF-8 names, would be negative and count as control bytes.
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

namespace {

// The whole text must be digits: "12x", "-1", an empty text and a value beyond 64 bits all give
// none.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// For a size of 1000, "bytes=0-499" gives 0 to 499, "bytes=500-" gives 500 to 999, "bytes=-200"
// gives 800 to 999, and "bytes=1000-" is unsatisfiable.
std::optional<ByteRange> ParseByteRange(std::string_view header, std::uint64_t size) {
    constexpr std::string_view kUnit = "bytes=";
    if (header.substr(0, kUnit.size()) != kUnit || header.find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view spec = header.substr(kUnit.size());
    const std::size_t dash = spec.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view from = spec.substr(0, dash);
    const std::string_view to = spec.substr(dash + 1);
    if (from.empty()) {  // the last N bytes
        const auto suffix = Number(to);
        if (!suffix) {
            return std::nullopt;
        }
        // Must precede the return below, where size - 1 would wrap for an empty file.
        if (*suffix == 0 || size == 0) {
            return ByteRange{0, 0, true};
        }
        // A suffix longer than the file means the whole file: 5000 of 1000 bytes gives 0 to 999.
        return ByteRange{size - std::min(*suffix, size), size - 1, false};
    }
    const auto first = Number(from);
    // An open end becomes the largest value and is cut to the last byte at the end.
    const auto last = to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : Number(to);
    if (!first || !last || *last < *first) {
        return std::nullopt;
    }
    // Also catches size 0, so size - 1 cannot wrap below.
    if (*first >= size) {
        return ByteRange{0, 0, true};
    }
    return ByteRange{*first, std::min(*last, size - 1), false};
}

std::string_view ContentTypeOf(const std::filesystem::path& file) {
    // Keep the count equal to the number of entries: a spare slot would be an empty pair, which
    // matches a file without extension and returns an empty type.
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
    // Compared with case, so ".PNG" gets the default type.
    const std::string extension = file.extension().string();
    for (const auto& [ext, type] : kTypes) {
        if (extension == ext) {
            return type;
        }
    }
    return "application/octet-stream";
}

}  // namespace QuizServer
