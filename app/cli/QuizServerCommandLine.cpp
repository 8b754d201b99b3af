/*
 * Turns the arguments of quiz-server into a QuizServerCommandLine and holds the help text. A
 * request for help ends the parsing before anything is checked. Otherwise an OptionReader stores
 * the raw values, and the rules that concern a value's form or several options together are tested
 * afterwards. A broken rule is thrown as UsageError, so a returned struct without help set has
 * passed all of these checks.
 */
#include "app/cli/QuizServerCommandLine.hpp"

namespace Cli {
namespace {

// Written by hand: a change to the options below, or to the exit codes in main, has to be repeated
// here.
constexpr const char* kHelp =
    R"(Usage: quiz-server --config FILE --listen HOST:PORT (--data-dir DIR | --database URL) [options]

Serves the game's endpoints (signed and encrypted JSON envelopes, POST) under the path of
server_base_url, and static files (legal pages, clips, avatars) under <path>/static/.

Required:
  --config FILE        settings file (JSON): server_base_url, envelope_signing_salt,
                       payload_key, form_signing_salt, ... (see docs/settings.md);
                       the same file the game client reads
  --listen HOST:PORT   address to listen on; port 0 picks a free port
  --data-dir DIR       directory of the SQLite database (created when missing)
  --database URL       keep the data in PostgreSQL instead (postgresql://USER@HOST:PORT/DB),
                       shared by every quiz-server given the same URL; put the password
                       in a password file (PGPASSFILE) rather than in the URL, which
                       other users of the machine can read from the process list

Options:
  --tls-cert FILE      serve https with this PEM certificate ...
  --tls-key FILE       ... and this PEM private key (both or neither)
  --time-zone ZONE     time zone of day boundaries (default Asia/Shanghai)
  --resources DIR      question bank, tables and static files (default: the built-in
                       server/data folder)
  --log-requests       one log line per request (path, code, player id, duration)
  --workers N          request threads (default 96; each keep-alive connection holds one,
                       and each may hold one database connection)
  --help               this text

Options take their value as "--name value" or "--name=value".
On start it prints one line "listening on http://HOST:PORT/STAGE" (https with TLS) and
serves until SIGINT or SIGTERM; it then finishes the requests in flight and exits 0.
Exit codes: 0 stopped normally, 1 could not start, 2 bad command line or settings.
)";

// Splits at the last colon, so "[::1]:8787" gives the host "[::1]", brackets kept, and port 8787.
// An empty host is refused. The outputs may already be written when the result is false, as with
// port 70000.
bool ParseListen(std::string_view text, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    const std::string portText(text.substr(colon + 1));
    // Digits only, and five at most, so std::stoi below can neither throw nor see a sign.
    if (portText.empty() || portText.size() > 5 ||
        portText.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    host = std::string(text.substr(0, colon));
    port = std::stoi(portText);
    return port <= 65535;
}

}  // namespace

QuizServerCommandLine ParseQuizServerCommandLine(std::span<const std::string_view> args) {
    QuizServerCommandLine c;
    if (OptionReader::AsksForHelp(args)) {
        c.help = true;
        return c;
    }
    // Read as optionals because the struct keeps these as plain values, which could not show that
    // an option was left out.
    std::optional<std::string> config, listen, dataDir;
    OptionReader reader;
    reader.Once("--config", config);
    reader.Once("--listen", listen);
    reader.Once("--data-dir", dataDir);
    reader.Once("--database", c.database);
    reader.Once("--tls-cert", c.tlsCert);
    reader.Once("--tls-key", c.tlsKey);
    reader.Once("--time-zone", c.timeZone);
    reader.Once("--resources", c.resources);
    reader.Flag("--log-requests", c.logRequests);
    std::optional<std::string> workers;
    reader.Once("--workers", workers);
    reader.Read(args);

    // --data-dir and --database may also be given together; both are then passed on.
    if (!config || !listen || (!dataDir && !c.database)) {
        throw UsageError("--config, --listen and --data-dir (or --database) are required");
    }
    if (c.database && !c.database->starts_with("postgresql://") && !c.database->starts_with("postgres://")) {
        throw UsageError("--database needs a postgresql:// URL");
    }
    // Unequal exactly when one of the two is given. Main relies on this when it reads tlsKey after
    // testing tlsCert alone.
    if (c.tlsCert.has_value() != c.tlsKey.has_value()) {
        throw UsageError("--tls-cert and --tls-key go together");
    }
    if (!ParseListen(*listen, c.host, c.port)) {
        throw UsageError("--listen needs HOST:PORT, e.g. 127.0.0.1:8787, not " + Quoted(*listen));
    }
    if (workers) {
        // The length and digit tests run before std::stoi, so it cannot throw. "0008" gives 8; "0"
        // is refused because a zero in the struct stands for the server's default.
        if (workers->empty() || workers->size() > 4 ||
            workers->find_first_not_of("0123456789") != std::string::npos || std::stoi(*workers) == 0) {
            throw UsageError("--workers needs a number from 1 to 9999, not " + Quoted(*workers));
        }
        c.workers = static_cast<std::size_t>(std::stoi(*workers));
    }
    c.configFile = *config;
    c.dataDir = dataDir.value_or("");
    return c;
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view QuizServerHelpText() {
    return kHelp;
}

}  // namespace Cli
