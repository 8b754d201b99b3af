#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/cli/OptionReader.hpp"

namespace Cli {

// What quiz-server was asked to do. Paths are kept as given; nothing here touches files.
struct QuizServerCommandLine {
    bool help = false;
    std::string configFile;
    std::string host;
    int port = 0;                         // 0: any free port
    std::string dataDir;                  // empty when --database is given alone
    std::optional<std::string> database;  // a postgresql:// URL (may hold a password)
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    std::optional<std::string> timeZone;
    std::optional<std::string> resources;
    bool logRequests = false;
    std::size_t workers = 0;  // 0: the server's default
};

// Reads the arguments after the program name with the shared option grammar. Throws
// UsageError: --config, --listen and --data-dir or --database are required, --listen is HOST:PORT, and
// --tls-cert and --tls-key go together.
QuizServerCommandLine ParseQuizServerCommandLine(std::span<const std::string_view> args);

// The --help text.
std::string_view QuizServerHelpText();

}  // namespace Cli
