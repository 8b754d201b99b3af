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
// constraint as a rule (e.g. "credited once") catch this one.
class ConstraintError : public StorageError {
public:
    using StorageError::StorageError;
};

}  // namespace QuizServer
