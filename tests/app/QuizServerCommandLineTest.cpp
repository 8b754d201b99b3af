#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/QuizServerCommandLine.hpp"

namespace Cli {
namespace {

QuizServerCommandLine Parse(std::vector<std::string_view> args) {
    return ParseQuizServerCommandLine(args);
}

TEST(QuizServerCommandLine, TheRequiredOptionsAndEveryOtherKeepTheirValuesInEitherForm) {
    const QuizServerCommandLine c = Parse({"--config=server.json", "--listen", "127.0.0.1:8787", "--data-dir",
                                           "data", "--tls-cert", "cert.pem", "--tls-key=key.pem",
                                           "--time-zone", "UTC", "--resources", "res", "--log-requests"});
    EXPECT_FALSE(c.help);
    EXPECT_EQ(c.configFile, "server.json");
    EXPECT_EQ(c.host, "127.0.0.1");
    EXPECT_EQ(c.port, 8787);
    EXPECT_EQ(c.dataDir, "data");
    EXPECT_EQ(c.tlsCert, "cert.pem");
    EXPECT_EQ(c.tlsKey, "key.pem");
    EXPECT_EQ(c.timeZone, "UTC");
    EXPECT_EQ(c.resources, "res");
    EXPECT_TRUE(c.logRequests);

    const QuizServerCommandLine plain =
        Parse({"--config", "s.json", "--listen", "[::1]:0", "--data-dir", "d"});
    EXPECT_EQ(plain.host, "[::1]");
    EXPECT_EQ(plain.port, 0);
    EXPECT_FALSE(plain.tlsCert.has_value());
    EXPECT_FALSE(plain.logRequests);
    EXPECT_FALSE(plain.database.has_value());
    EXPECT_EQ(plain.workers, 0u);

    // A shared database needs no data directory.
    const QuizServerCommandLine shared = Parse({"--config", "s.json", "--listen", "127.0.0.1:0", "--database",
                                                "postgresql://quiz@db/quiz", "--workers", "256"});
    EXPECT_EQ(shared.database, "postgresql://quiz@db/quiz");
    EXPECT_EQ(shared.dataDir, "");
    EXPECT_EQ(shared.workers, 256u);
}

TEST(QuizServerCommandLine, HelpWinsOverEverythingElse) {
    EXPECT_TRUE(Parse({"--listen", "nonsense", "--help"}).help);
    EXPECT_TRUE(Parse({"-h"}).help);
    EXPECT_NE(QuizServerHelpText().find("--listen HOST:PORT"), std::string_view::npos);
}

TEST(QuizServerCommandLine, ABadCommandLineSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    const std::vector<std::string_view> required = {"--config",    "s.json",     "--listen",
                                                    "127.0.0.1:1", "--data-dir", "d"};
    auto with = [&](std::vector<std::string_view> more) {
        std::vector<std::string_view> args = required;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const std::vector<Case> cases = {
        {{"--config", "s.json", "--data-dir", "d"},
         "--config, --listen and --data-dir (or --database) are required"},
        {{"--config", "s.json", "--listen", "127.0.0.1:1"},
         "--config, --listen and --data-dir (or --database) are required"},
        {{"--config", "s.json", "--listen", "127.0.0.1:1", "--database", "sqlite:///x"},
         "--database needs a postgresql:// URL"},
        {with({"--workers", "0"}), "--workers needs a number from 1 to 9999"},
        {with({"--workers", "many"}), "--workers needs a number from 1 to 9999"},
        {with({"--tls-cert", "c.pem"}), "--tls-cert and --tls-key go together"},
        {{"--config", "s.json", "--listen", "8787", "--data-dir", "d"}, "--listen needs HOST:PORT"},
        {{"--config", "s.json", "--listen", "host:65536", "--data-dir", "d"}, "--listen needs HOST:PORT"},
        {{"--config", "s.json", "--listen", "host:80x", "--data-dir", "d"}, "--listen needs HOST:PORT"},
        {with({"--config", "other.json"}), "--config is given more than once"},
        {with({"--time-zone"}), "--time-zone needs a value"},
        {with({"--resources="}), "--resources needs a value"},
        {with({"--log-requests=yes"}), "--log-requests takes no value"},
        {with({"--port", "1"}), "unknown option '--port'"},
        {with({"extra"}), "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Cli
