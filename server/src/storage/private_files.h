#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace QuizServer {

// The database holds token digests, WeChat ids and the ledger: only its owner may read it.

// Creates the folder owner-only (0700) when it is missing. A folder that exists is left
// as it is (it may be shared, e.g. a temporary folder); see OpenToOthers.
void CreateOwnerOnlyFolder(const std::filesystem::path& folder);
// Creates the file owner-only (0600) when missing, and takes group and other access
// away from one that exists (SQLite gives its -wal and -shm files the same mode).
// Throws std::runtime_error naming the file.
void MakeOwnerOnlyFile(const std::filesystem::path& file);
// A warning naming the path when group or others may read or enter it, else none.
std::optional<std::string> OpenToOthers(const std::filesystem::path& path, const std::string& what);

}  // namespace QuizServer
