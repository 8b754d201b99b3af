#include "server/src/storage/migrations.h"

#include <optional>
#include <stdexcept>

#include "engine/crypto/md5.h"
#include "server/src/storage/statement.h"
#include "server/src/storage/storage_connection.h"
#include "server/src/storage/storage_error.h"

namespace QuizServer {

void MigrationList::Add(std::string id, std::string sql) {
    if (id.empty()) {
        throw std::invalid_argument("a migration needs an id");
    }
    for (const Migration& m : m_steps) {
        if (m.id == id) {
            throw std::invalid_argument("duplicate migration id " + id);
        }
    }
    m_steps.push_back({std::move(id), std::move(sql)});
}

bool MigrationApplied(StorageConnection& connection, const Migration& step) {
    // The digest is of the step as written, so that both backends record the same.
    const std::string digest = Engine::Crypto::Md5Hex(step.sql);
    std::optional<std::string> recorded;
    {
        Statement q = connection.Prepare("SELECT digest FROM schema_migrations WHERE id = ?");
        q.BindAll(step.id);
        if (q.Step()) {
            recorded = q.Text(0);
        }
    }
    if (!recorded.has_value()) {
        return false;
    }
    if (*recorded != digest) {
        throw StorageError("schema step " + step.id +
                           " was changed after it was applied; add a new step instead");
    }
    return true;
}

}  // namespace QuizServer
