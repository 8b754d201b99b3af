#pragma once

#include <filesystem>
#include <string_view>

namespace MovieQuiz {

// Replaces `file` with `text` as a file only its owner can read and write (0600): the
// text goes to a new file in the same folder, reaches the disk, and is renamed over the
// old one, so a crash leaves either the old or the new file, never a mix, and the text is
// never readable by others, not even for a moment. The folder is made owner-only (0700)
// first. Throws std::runtime_error naming the file.
void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view text);

}  // namespace MovieQuiz
