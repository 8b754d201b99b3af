#include "server/src/storage/migrations.h"

#include <stdexcept>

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

}  // namespace QuizServer
