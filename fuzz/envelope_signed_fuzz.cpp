// The server's request path behind a valid signature: the first byte picks an endpoint,
// the rest is the payload text, signed and encrypted as a client would ("$TOKEN" stands
// for the session token of a logged-in player). Whatever the payload, the server answers
// with a readable envelope — never an internal error — and the player's books stay
// balanced.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.hpp"
#include "fuzz/SignedServer.hpp"

namespace {

std::string WithToken(std::string_view text, const std::string& token) {
    static constexpr std::string_view kPlaceholder = "$TOKEN";
    std::string out;
    out.reserve(text.size() + token.size());
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(kPlaceholder, at);
        out.append(text.substr(at, next - at));
        if (next == std::string_view::npos) {
            return out;
        }
        out.append(token);
        at = next + kPlaceholder.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::SignedServer server;
    static std::uint64_t runs = 0;
    if (size == 0) {
        return 0;
    }
    const std::string& path = server.Paths()[data[0] % server.Paths().size()];
    const std::string payload =
        WithToken(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), server.Token());

    const QuizServer::HttpReply reply = server.Send(path, payload);
    FUZZ_CHECK(reply.status == 200, "every payload gets an answer, not an internal error");
    try {
        (void)server.Codec().OpenReply(reply.body);
    } catch (const QuizServer::EnvelopeError&) {
        FUZZ_CHECK(false, "the answer is a readable envelope");
    }
    FUZZ_CHECK(server.BooksBalanced(), "the player's balances equal their ledger");

    // A login may have replaced the player's session.
    if (path == "/api/user/login") {
        server.Login();
    }
    // A second of server time every hundred requests: daily rules and the replay window move.
    if (++runs % 100 == 0) {
        server.Advance(1);
    }
    return 0;
}
