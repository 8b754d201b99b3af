// The server's rule tests, compiled once more into this program, run here against
// PostgreSQL: every TestServer serves from a fresh database of the shared test cluster.

#include "tests/server/support/pg_test_cluster.h"

namespace {

const bool kOnPostgresql = (QuizServerTest::RunOnPostgresql(), true);

}  // namespace
