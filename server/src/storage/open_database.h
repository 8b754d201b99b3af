#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "server/src/storage/database.h"

namespace QuizServer {

// Where the server keeps its data: a PostgreSQL connection string ("postgresql://...",
// shared by several processes), or, when empty, the SQLite file in the data directory.
struct DatabaseLocation {
    std::string url;
    std::filesystem::path sqliteFile;
};

// Opens the database and applies the migrations. `connections`: the most connections used
// at once (the server's worker threads). Throws StorageError; the messages never carry the
// connection string's password.
std::unique_ptr<Database> OpenDatabase(const DatabaseLocation& location, const MigrationList& migrations,
                                       std::size_t connections);

}  // namespace QuizServer
