#pragma once

#include <stdexcept>

namespace QuizServer {

// A failure of the database (I/O, corruption, misuse). Handlers let it propagate: the
// request fails with an internal error and its transaction is rolled back.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UNIQUE, CHECK, NOT NULL or foreign-key constraint refused a write. Callers that use a
// constraint as a rule (e.g. "credited once") catch this one. On a database server the
// failed statement ends the unit: after catching it, throw (as every caller does) rather
// than run more statements.
class ConstraintError : public StorageError {
public:
    using StorageError::StorageError;
};

// The database cannot be reached (connection lost, server shutting down or refusing
// connections) and retrying did not help. Nothing of the unit was committed, unless the
// message says the outcome of the commit is unknown. The server answers HTTP 503.
class StorageUnavailable : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace QuizServer
