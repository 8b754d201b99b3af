#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace OrlinFramework::Res {

// Replaces `path` with `bytes` so that the file is either the old one or the whole new
// one, never a part: the bytes go to a temporary file beside it, are flushed to the disk,
// and the temporary file is renamed over `path`. The folder must exist. Throws
// std::runtime_error naming the file and the reason; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace OrlinFramework::Res
