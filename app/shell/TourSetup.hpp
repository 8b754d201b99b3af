#pragma once

#include <filesystem>
#include <optional>

namespace MovieQuiz {

// The fresh install a tour starts from: `given` (--data-dir) when it is empty or missing,
// else DIR/data, made anew on each tour (a folder of an earlier tour is cleared; another
// non-empty folder is refused). Throws DirectoryError with the reason.
std::filesystem::path PrepareTourDataDir(const std::filesystem::path& tourDir,
                                         const std::optional<std::filesystem::path>& given);

// Without a device.json in `dataDir`, writes one whose ads take half a second, so that
// the tour's many videos take moments (the profile's other values keep their defaults).
void WriteQuickAdsDevice(const std::filesystem::path& dataDir);

}  // namespace MovieQuiz
