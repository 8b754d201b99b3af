#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace QuizServer {

// The file under `root` that a decoded request path below the static mount names, or none
// when the path could leave the folder or is not plain: empty, ".", ".." or hidden
// segments, backslashes, control bytes.
std::optional<std::filesystem::path> StaticFilePath(const std::filesystem::path& root,
                                                    std::string_view relative);

// The Content-Type of a served file, by its extension.
std::string_view ContentTypeOf(const std::filesystem::path& file);

}  // namespace QuizServer
