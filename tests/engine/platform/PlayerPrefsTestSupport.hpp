/*
 * Helpers that let the PlayerPrefs tests read and replace whole files as raw bytes, with no
 * newline translation.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/TempDir.hpp"

namespace PlayerPrefsTest {

using TestSupport::TempDir;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char chunk[4096];
    // The last read usually falls short and fails, yet gcount still reports its bytes: 5000 bytes
    // arrive as 4096 and 904. A file that cannot be opened gives an empty string.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    }
    return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace PlayerPrefsTest
