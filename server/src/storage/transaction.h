#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "server/src/storage/storage_connection.h"

namespace QuizServer {

// The unit of work handed to a Database callback. Every read and write of the unit goes
// through Prepare: bound parameters only.
class Transaction {
public:
    using CommitHook = std::function<void()>;

    // For the backends. `hooks` collects OnCommit hooks (null: hooks are refused);
    // `oneStatement`: the unit runs outside a transaction, so it may prepare one statement.
    Transaction(StorageConnection& connection, std::vector<CommitHook>* hooks, bool oneStatement = false)
        : m_connection(connection), m_hooks(hooks), m_oneStatement(oneStatement) {}

    Statement Prepare(std::string_view sql) {
        if (m_oneStatement && m_prepared++ > 0) {
            throw std::logic_error("a one-statement unit prepared a second statement; use Read or Write");
        }
        return m_connection.Prepare(sql);
    }
    // Rows changed by the unit's last INSERT, UPDATE or DELETE.
    int Changes() const { return m_connection.Changes(); }

    // Runs `hook` once this unit is committed (never when it is rolled back), on the
    // committing thread, outside any lock of the database. For caches of what was written.
    void OnCommit(CommitHook hook) {
        if (m_hooks == nullptr) {
            throw std::logic_error("commit hooks need a Write unit");
        }
        m_hooks->push_back(std::move(hook));
    }

private:
    StorageConnection& m_connection;
    std::vector<CommitHook>* m_hooks;
    bool m_oneStatement;
    int m_prepared = 0;
};

}  // namespace QuizServer
