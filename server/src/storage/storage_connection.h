#pragma once

#include <string_view>

#include "server/src/storage/statement.h"

namespace QuizServer {

// A backend's connection as a unit of work sees it.
class StorageConnection {
public:
    virtual Statement Prepare(std::string_view sql) = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE run on this connection.
    virtual int Changes() const = 0;

protected:
    ~StorageConnection() = default;
};

}  // namespace QuizServer
