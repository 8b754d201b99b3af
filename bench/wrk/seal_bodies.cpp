// wrk-seal-bodies: writes request bodies for wrk to send to a running quiz-server, one
// envelope a line. Game endpoints refuse an envelope they have seen, so a measured run
// needs one fresh body per request: the bodies are sealed here, before the clock starts,
// for players logged in round-robin, and bodies.lua sends each line once.
//
//   wrk-seal-bodies --config FILE --port N --path /api/quiz/questions --count N
//                   [--players N] [--record JSON] --out FILE
// With --players 0 the bodies carry no token (the clock endpoint); --record is the
// request record (e.g. '{"result":1}' for /api/quiz/result), none by default.

#include <httplib.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "server/src/core/settings.h"
#include "server/src/envelope/envelope_codec.h"

namespace {

std::map<std::string, std::string> ReadArgs(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        args[argv[i]] = argv[i + 1];
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = ReadArgs(argc, argv);
    for (const char* required : {"--config", "--port", "--path", "--count", "--out"}) {
        if (args.count(required) == 0) {
            std::cerr << "wrk-seal-bodies: " << required << " is required\n";
            return 2;
        }
    }
    const QuizServer::Settings settings = QuizServer::LoadSettings(args["--config"]);
    const QuizServer::EnvelopeCodec codec(settings.envelope_signing_salt, settings.payload_key);
    const int port = std::atoi(args["--port"].c_str());
    const long count = std::atol(args["--count"].c_str());
    const int players = args.count("--players") != 0 ? std::atoi(args["--players"].c_str()) : 64;
    const std::string stage = settings.Stage();
    const nlohmann::ordered_json record = args.count("--record") != 0
                                              ? nlohmann::ordered_json::parse(args["--record"])
                                              : nlohmann::ordered_json();

    std::vector<std::string> tokens;
    httplib::Client http("127.0.0.1", port);
    for (int p = 0; p < players; ++p) {
        const auto res = http.Post(
            stage + "/api/user/login",
            codec.SealRequest(
                {{"device_id", "wrk-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(p)}}, "",
                std::time(nullptr)),
            "application/json");
        if (!res || res->status != 200) {
            std::cerr << "wrk-seal-bodies: login failed\n";
            return 1;
        }
        tokens.push_back(codec.OpenReply(res->body).data.value()["token"]);
    }
    std::ofstream out(args["--out"], std::ios::binary);
    const std::int64_t t = std::time(nullptr);
    for (long i = 0; i < count; ++i) {
        const std::string token =
            tokens.empty() ? std::string() : tokens[static_cast<std::size_t>(i) % tokens.size()];
        // One line per body: the envelope is JSON, so it may be written compactly.
        out << nlohmann::json::parse(codec.SealRequest(record, token, t)).dump() << '\n';
    }
    std::cout << "sealed " << count << " bodies for " << stage << args["--path"] << "\n";
    return out ? 0 : 1;
}
