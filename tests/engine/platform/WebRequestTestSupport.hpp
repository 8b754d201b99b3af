#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/FrameLoop.hpp"
#include "engine/platform/WebRequest.hpp"

namespace WebRequestTesting {

inline std::string Fixture(const std::string& relative) {
    return std::string(MQ_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A cpp-httplib server on a free loopback port, served from its own thread. Routes
// are added before Start(). Tuned like the game server: no Nagle delay and unlimited
// keep-alive, so that timings measure the client.
class LoopbackServer {
public:
    LoopbackServer() : m_server(std::make_unique<httplib::Server>()) { Tune(); }
    // TLS with a certificate and key from tests/fixtures/tls (e.g. "loopback").
    explicit LoopbackServer(const std::string& tlsName)
        : m_server(std::make_unique<httplib::SSLServer>(Fixture("tls/" + tlsName + ".pem").c_str(),
                                                        Fixture("tls/" + tlsName + ".key").c_str())) {
        if (!m_server->is_valid()) {
            throw std::runtime_error("test TLS server could not load " + tlsName);
        }
        Tune();
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *m_server; }

    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            throw std::runtime_error("test server could not bind a loopback port");
        }
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Closes the client's pooled connections first: the server would otherwise wait
    // for their keep-alive time-out before it stops.
    void Stop() {
        if (m_thread.joinable()) {
            Engine::WebRequest::CloseIdleConnections();
            m_server->stop();
            m_thread.join();
        }
    }
    int port() const { return m_port; }
    std::string Url(const std::string& scheme, const std::string& host, const std::string& path) const {
        return scheme + "://" + host + ":" + std::to_string(m_port) + path;
    }
    std::string HttpUrl(const std::string& path) const { return Url("http", "127.0.0.1", path); }

private:
    void Tune() {
        m_server->set_tcp_nodelay(true);
        m_server->set_keep_alive_max_count(1000000);
        m_server->new_task_queue = [] { return new httplib::ThreadPool(4); };
    }
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A loopback socket that listens but never accepts or answers: connections complete
// in the kernel's backlog and then stall, like a hung server.
class SilentListener {
public:
    SilentListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            ::listen(m_fd, 16) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            throw std::runtime_error("silent listener could not listen on loopback");
        }
        m_port = ntohs(addr.sin_port);
    }
    ~SilentListener() { ::close(m_fd); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A loopback port with nothing listening on it (bound, then released).
inline int ClosedLoopbackPort() {
    int port = 0;
    {
        SilentListener probe;
        port = probe.port();
    }
    return port;
}

// Runs real-clock frames until `done` holds or `guardSeconds` of real time pass.
// Returns the number of frames run; the longest frame is reported in `longestFrame`.
inline int RunFramesUntil(const std::function<bool()>& done, double guardSeconds = 10.0,
                          double* longestFrame = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(guardSeconds);
    int frames = 0;
    double longest = 0;
    while (!done() && Clock::now() < deadline) {
        const auto start = Clock::now();
        Engine::FrameLoop::Instance().RunFrame();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (longestFrame) {
        *longestFrame = longest;
    }
    return frames;
}

}  // namespace WebRequestTesting
