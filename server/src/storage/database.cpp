#include "server/src/storage/database.h"

#include "engine/crypto/md5.h"

namespace QuizServer {

struct Database::PendingWrite {
    const Unit* unit = nullptr;
    std::exception_ptr error;
    bool done = false;  // written by the committing thread under m_writerMutex
};

Database::Database(const std::filesystem::path& file, const MigrationList& migrations) : m_file(file) {
    m_writer = std::make_unique<Connection>(file);
    ApplyMigrations(migrations);
}

Database::~Database() = default;

void Database::ApplyMigrations(const MigrationList& migrations) {
    m_writer->Execute(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, digest TEXT NOT NULL)");
    for (const Migration& step : migrations.Steps()) {
        const std::string digest = Engine::Crypto::Md5Hex(step.sql);
        std::optional<std::string> recorded;
        {
            Statement q = m_writer->Prepare("SELECT digest FROM schema_migrations WHERE id = ?");
            q.BindAll(step.id);
            if (q.Step()) {
                recorded = q.Text(0);
            }
        }
        if (recorded.has_value()) {
            if (*recorded != digest) {
                throw StorageError("schema step " + step.id +
                                   " was changed after it was applied; add a new step instead");
            }
            continue;
        }
        m_writer->Execute("BEGIN IMMEDIATE");
        try {
            m_writer->Execute(step.sql.c_str());
            Statement record = m_writer->Prepare("INSERT INTO schema_migrations (id, digest) VALUES (?, ?)");
            record.BindAll(step.id, digest).Run();
            m_writer->Execute("COMMIT");
        } catch (const std::exception& e) {
            m_writer->Execute("ROLLBACK");
            throw StorageError("schema step " + step.id + " failed: " + e.what());
        }
    }
}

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

void Database::RunWrite(const Unit& unit) {
    PendingWrite mine;
    mine.unit = &unit;
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(&mine);
    }
    // Whoever holds the writer lock commits everything queued so far, ours included if it
    // was queued in time; otherwise we become the committer of the next batch.
    std::lock_guard writer(m_writerMutex);
    if (!mine.done) {
        std::vector<PendingWrite*> batch;
        {
            std::lock_guard lock(m_queueMutex);
            batch.swap(m_queue);
        }
        CommitBatch(batch);
    }
    if (mine.error) {
        std::rethrow_exception(mine.error);
    }
}

void Database::CommitBatch(std::vector<PendingWrite*>& batch) {
    Transaction tx(*m_writer);
    try {
        m_writer->Execute("BEGIN IMMEDIATE");
    } catch (...) {
        for (PendingWrite* p : batch) {
            p->error = std::current_exception();
            p->done = true;
        }
        return;
    }
    for (PendingWrite* p : batch) {
        m_writer->Execute("SAVEPOINT unit");
        try {
            (*p->unit)(tx);
            m_writer->Execute("RELEASE unit");
        } catch (...) {
            p->error = std::current_exception();
            m_writer->Execute("ROLLBACK TO unit");
            m_writer->Execute("RELEASE unit");
        }
    }
    try {
        m_writer->Execute("COMMIT");
    } catch (...) {
        const auto error = std::current_exception();
        try {
            m_writer->Execute("ROLLBACK");
        } catch (...) {
            // The failed COMMIT may already have ended the transaction.
        }
        for (PendingWrite* p : batch) {
            if (!p->error) {
                p->error = error;
            }
        }
    }
    for (PendingWrite* p : batch) {
        p->done = true;
    }
}

void Database::RunRead(const Unit& unit) {
    std::unique_ptr<Connection> reader;
    {
        std::lock_guard lock(m_readersMutex);
        if (!m_idleReaders.empty()) {
            reader = std::move(m_idleReaders.back());
            m_idleReaders.pop_back();
        }
    }
    if (!reader) {
        reader = std::make_unique<Connection>(m_file);
    }
    Transaction tx(*reader);
    reader->Execute("BEGIN");
    try {
        unit(tx);
        reader->Execute("COMMIT");
    } catch (...) {
        reader->Execute("ROLLBACK");
        std::lock_guard lock(m_readersMutex);
        m_idleReaders.push_back(std::move(reader));
        throw;
    }
    std::lock_guard lock(m_readersMutex);
    m_idleReaders.push_back(std::move(reader));
}

}  // namespace QuizServer
