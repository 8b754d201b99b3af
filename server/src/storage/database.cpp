#include "server/src/storage/database.h"

#include "server/src/storage/sqlite_database.h"

namespace QuizServer {

namespace {

thread_local std::optional<std::int64_t> t_serializedBy;

}  // namespace

SerializedBy::SerializedBy(std::int64_t key) : m_previous(t_serializedBy) {
    t_serializedBy = key;
}

SerializedBy::~SerializedBy() {
    t_serializedBy = m_previous;
}

std::optional<std::int64_t> SerializedBy::Current() {
    return t_serializedBy;
}

Database::Database(const std::filesystem::path& file, const MigrationList& migrations,
                   CheckpointTuning tuning, std::size_t readers)
    : m_backend(std::make_unique<SqliteDatabase>(file, migrations, tuning,
                                                 readers != 0 ? readers : kDefaultReaders)) {}

Database::Database(std::unique_ptr<StorageBackend> backend) : m_backend(std::move(backend)) {}

Database::~Database() = default;

std::vector<std::string> Database::AppliedMigrations() {
    return Read([](Transaction& tx) {
        std::vector<std::string> ids;
        Statement q = tx.Prepare("SELECT id FROM schema_migrations ORDER BY seq");
        while (q.Step()) {
            ids.push_back(q.Text(0));
        }
        return ids;
    });
}

}  // namespace QuizServer
