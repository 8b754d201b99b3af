#pragma once

#include <string>
#include <string_view>

namespace QuizServer {

// True for a PostgreSQL connection string ("postgresql://..." or "postgres://...").
bool IsPostgresUrl(std::string_view text);

// The connection string with its password replaced by "***", for logs and messages:
// the password of a URL ("postgresql://user:secret@host/db") and any "password" parameter,
// in a URL's query or in the key=value form.
std::string RedactConnectionString(std::string_view text);

}  // namespace QuizServer
