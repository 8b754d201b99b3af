#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace QuizServerTest {

// Which database the server's rule tests run on: SQLite unless the test program asked for
// PostgreSQL (the PostgreSQL run of the same tests calls RunOnPostgresql at start).
bool OnPostgresql();
void RunOnPostgresql();

// A throwaway PostgreSQL cluster (initdb + pg_ctl on a free loopback port, in a temporary
// directory; as "nobody" when run as root), removed when the object goes.
class PgTestCluster {
public:
    // Starts a cluster of the caller's own (e.g. to restart it). Fails the test when it
    // cannot start: the PostgreSQL tests never skip.
    PgTestCluster();
    ~PgTestCluster();
    PgTestCluster(const PgTestCluster&) = delete;
    PgTestCluster& operator=(const PgTestCluster&) = delete;

    // The cluster all tests of this run share: the one ctest started for the whole run
    // (MQ_TEST_PG_STATE names its state file), else one of this process's own.
    static PgTestCluster& Shared();

    // A new empty database; returns its URL.
    std::string CreateDatabase();
    void DropDatabase(const std::string& url);
    // Ends every connection to the database of the URL (as an operator or a crash would).
    void TerminateConnections(const std::string& url);
    // Stops and starts the cluster again on the same port (an own cluster only).
    void Stop();
    void Start();

    std::string Url(const std::string& database) const;
    int Port() const { return m_port; }

private:
    explicit PgTestCluster(std::filesystem::path existingState);
    void ReadState();
    void Admin(const std::string& sql);

    std::filesystem::path m_state;
    bool m_own = false;
    std::string m_dir;
    int m_port = 0;
};

}  // namespace QuizServerTest
