#include "server/src/storage/open_database.h"

#include "server/src/storage/connection_string.h"
#include "server/src/storage/pg_database.h"

namespace QuizServer {

std::unique_ptr<Database> OpenDatabase(const DatabaseLocation& location, const MigrationList& migrations,
                                       std::size_t connections) {
    if (location.url.empty()) {
        return std::make_unique<Database>(location.sqliteFile, migrations, CheckpointTuning{}, connections);
    }
    if (!IsPostgresUrl(location.url)) {
        throw StorageError("database " + RedactConnectionString(location.url) +
                           " is not a postgresql:// connection string");
    }
    return std::make_unique<Database>(std::make_unique<PgDatabase>(location.url, migrations, connections));
}

}  // namespace QuizServer
