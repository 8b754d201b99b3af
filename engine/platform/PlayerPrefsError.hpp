#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// Why the key-value store refused: its file is damaged (and was moved aside), it
// cannot be used now (missing permissions, held by another process, newer format,
// not open), or a write did not reach the file (the value was not changed).
class PlayerPrefsError : public std::runtime_error {
public:
    enum class Kind { Damaged, Unavailable, WriteFailed };

    PlayerPrefsError(Kind kind, const std::string& message, std::filesystem::path asidePath = {})
        : std::runtime_error(message), m_kind(kind), m_asidePath(std::move(asidePath)) {}

    Kind GetKind() const { return m_kind; }
    // Where a damaged file was moved; empty unless Kind::Damaged and the move succeeded.
    const std::filesystem::path& AsidePath() const { return m_asidePath; }

private:
    Kind m_kind;
    std::filesystem::path m_asidePath;
};

}  // namespace Engine
