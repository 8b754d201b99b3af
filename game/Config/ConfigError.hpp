#pragma once

#include <stdexcept>

// A config table that cannot be used: unreadable, not JSON, or with rows of the wrong
// shape. The message names the table and the problem; the tables in memory are left
// as they were.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
