/*
 * Controls a throwaway PostgreSQL cluster through a shell script and manages databases in it over
 * short-lived admin connections. After the script's start action, ReadState takes the directory
 * and port from the state file, and Url builds addresses from that port. An object that started
 * its cluster also stops it; one attached to an existing state file leaves it running.
 */
#include "tests/server/support/pg_test_cluster.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "server/src/storage/pg_connection.h"

namespace QuizServerTest {

namespace {

const std::string kScript = std::string(MQ_SOURCE_DIR) + "/tests/server/support/pg_test_cluster.sh";

bool g_onPostgresql = false;

void RunScript(const std::string& action, const std::filesystem::path& state) {
    // The single quotes keep a path with spaces together as one shell argument.
    const std::string command = "'" + kScript + "' " + action + " '" + state.string() + "'";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("cannot " + action + " the test PostgreSQL cluster (" + command + ")");
    }
}

std::string NameOf(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

}  // namespace

bool OnPostgresql() {
    return g_onPostgresql;
}

void RunOnPostgresql() {
    g_onPostgresql = true;
}

PgTestCluster::PgTestCluster() : m_own(true) {
    m_state = std::filesystem::temp_directory_path() /
              ("quiz-pg-state-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
    try {
        RunScript("start", m_state);
        ReadState();
    } catch (const std::exception& e) {
        // Records the reason as a test failure, then rethrows so that no object without a usable
        // port exists.
        ADD_FAILURE() << e.what();
        throw;
    }
}

// m_own keeps its default of false, so the destructor does not stop a cluster that others are
// using.
PgTestCluster::PgTestCluster(std::filesystem::path existingState) : m_state(std::move(existingState)) {
    ReadState();
}

PgTestCluster::~PgTestCluster() {
    if (m_own) {
        try {
            RunScript("stop", m_state);
        } catch (const std::exception& e) {
            // An exception leaving a destructor would end the program, so a failed stop is only
            // recorded.
            ADD_FAILURE() << e.what();
        }
    }
}

PgTestCluster& PgTestCluster::Shared() {
    static std::unique_ptr<PgTestCluster> shared = [] {
        const char* state = std::getenv("MQ_TEST_PG_STATE");
        if (state != nullptr && std::filesystem::exists(state)) {
            // This constructor is private and std::make_unique could not call it, hence the plain
            // new.
            return std::unique_ptr<PgTestCluster>(new PgTestCluster(std::filesystem::path(state)));
        }
        return std::make_unique<PgTestCluster>();
    }();
    return *shared;
}

void PgTestCluster::ReadState() {
    std::ifstream in(m_state);
    if (!(in >> m_dir >> m_port)) {
        throw std::runtime_error("no test PostgreSQL cluster described in " + m_state.string());
    }
}

std::string PgTestCluster::Url(const std::string& database) const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(m_port) + "/" + database;
}

void PgTestCluster::Admin(const std::string& sql) {
    // Connects to the "postgres" database because PostgreSQL cannot drop the database a session is
    // connected to.
    const std::string url = Url("postgres");
    QuizServer::PgConnection admin(url, url);
    admin.Execute(sql);
}

std::string PgTestCluster::CreateDatabase() {
    static std::atomic<int> next{0};
    // The process id separates test processes sharing one cluster, and the counter separates
    // databases within a process.
    const std::string name = "quiz_test_" + std::to_string(getpid()) + "_" + std::to_string(++next);
    Admin("CREATE DATABASE " + name);
    return Url(name);
}

void PgTestCluster::DropDatabase(const std::string& url) {
    Admin("DROP DATABASE IF EXISTS " + NameOf(url) + " WITH (FORCE)");
}

void PgTestCluster::TerminateConnections(const std::string& url) {
    Admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + NameOf(url) +
          "' AND pid <> pg_backend_pid()");
}

void PgTestCluster::Stop() {
    RunScript("pause", m_state);
}

void PgTestCluster::Start() {
    // The state file is not read again, so m_port and URLs already handed out rely on the port
    // staying the same.
    RunScript("resume", m_state);
}

}  // namespace QuizServerTest
