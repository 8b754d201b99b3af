#pragma once

#include <string>
#include <string_view>

namespace QuizServer::PgDialect {

// The statements of the families are written once, in SQL that both backends read; these
// turn the few places where PostgreSQL differs. Quoted text is never changed.

// "?" placeholders become $1, $2, ... in order. `count` receives their number.
std::string NumberPlaceholders(std::string_view sql, int& count);

// A schema step in PostgreSQL's types: INTEGER (SQLite's 64-bit integer) becomes BIGINT,
// a column "INTEGER PRIMARY KEY" (SQLite's automatic row id) an identity column unless it
// references another table, and WITHOUT ROWID (a SQLite storage hint) is dropped.
std::string SchemaStep(std::string_view sql);

}  // namespace QuizServer::PgDialect
