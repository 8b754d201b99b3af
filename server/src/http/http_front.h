#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/src/http/http_reply.h"

namespace QuizServer {

// What one connection may take of the server. A request (headers and body) must arrive
// whole within `requestDeadline` of its connection becoming ready for it; a connection
// with nothing to do is closed after `idleSeconds`; one peer (remote address) may hold
// `connectionsPerPeer` connections and everyone together `connections`.
struct HttpLimits {
    std::size_t threads = 0;  // event-loop threads; 0: DefaultHttpThreads()
    std::size_t maxBodyBytes = 64 * 1024;
    std::chrono::milliseconds requestDeadline{10000};
    unsigned idleSeconds = 5;
    unsigned connectionsPerPeer = 128;
    unsigned connections = 4096;
};

struct HttpFrontOptions {
    std::string host;
    int port = 0;
    struct Tls {
        std::string certificatePem;
        std::string privateKeyPem;
    };
    std::optional<Tls> tls;
    std::string stage;                // POSTs under <stage>/ go to the handler
    std::filesystem::path staticDir;  // GET <stage>/static/<file>; empty: none
    HttpLimits limits;
};

class HttpStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One event-loop thread per core, 4 to 16.
std::size_t DefaultHttpThreads();

// The HTTP layer of the game server, over libmicrohttpd: a pool of event-loop threads,
// each polling its own connections, reads requests as their bytes come (a slow client holds no
// thread), runs the handler and writes the reply. POST bodies are read up to
// maxBodyBytes whatever the framing (Content-Length or chunked); past it the client gets
// `tooLarge` and the connection is closed.
class HttpFrontEnd {
public:
    struct Handlers {
        // A whole POST body below the stage: path below the stage, body, peer address.
        std::function<HttpReply(std::string_view path, std::string_view body, const std::string& peer)> post;
        // The reply to a body past the limit or cut short.
        std::function<HttpReply(std::string_view why)> refuseBody;
    };

    // Binds the port (throws HttpStartError); nothing is served before Start().
    HttpFrontEnd(HttpFrontOptions options, Handlers handlers);
    ~HttpFrontEnd();  // stops

    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    int Port() const;
    // Starts the threads; requests are served from now on. Throws HttpStartError.
    void Start();
    // Stops accepting, lets the replies being written finish (at most a moment), then
    // closes every connection, idle keep-alive ones at once, and ends the threads.
    void Stop();
    bool Running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace QuizServer
