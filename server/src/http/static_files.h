#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace QuizServer {

// The file under `root` that a decoded request path below the static mount names, or none
// when the path could leave the folder or is not plain: empty, ".", ".." or hidden
// segments, backslashes, control bytes.
std::optional<std::filesystem::path> StaticFilePath(const std::filesystem::path& root,
                                                    std::string_view relative);

// A "Range: bytes=..." request header against a file of `size` bytes: one range (first
// and last byte, inclusive), `unsatisfiable` when it starts past the end, or neither when
// the header is absent, malformed or asks for several ranges (the whole file is sent).
struct ByteRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    bool unsatisfiable = false;
};
std::optional<ByteRange> ParseByteRange(std::string_view header, std::uint64_t size);

// The Content-Type of a served file, by its extension.
std::string_view ContentTypeOf(const std::filesystem::path& file);

}  // namespace QuizServer
