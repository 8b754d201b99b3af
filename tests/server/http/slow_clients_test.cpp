/*
 * Plays slow and numerous clients over plain POSIX sockets and checks that others are still
 * answered, that a request past its deadline is cut off and that one peer cannot exceed its number
 * of connections. RawConnection gives a test control over single bytes and over the source
 * address, and Trickle feeds a group of such connections from a background thread while the test
 * thread probes the server. Outcomes are read from the socket itself: either a reply containing
 * code 0 or a closed connection.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/support/test_server.h"

using QuizServerTest::TestServer;
using namespace std::chrono_literals;

namespace {

// A TCP connection to the test server from a chosen loopback address (the whole of
// 127.0.0.0/8 is this machine), so that one test can play several peers.
class RawConnection {
public:
    RawConnection(const char* from, int port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        // Binding before connecting fixes the source address, by which the server tells peers
        // apart; the source port stays 0, so the system picks one. A failure does not throw but is
        // kept for Connected().
        m_connected = ::bind(m_fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                      ::connect(m_fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawConnection() { ::close(m_fd); }
    // A copy would close the same descriptor a second time, so collections hold these objects
    // through unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_connected; }
    bool Send(std::string_view bytes) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error return;
        // otherwise SIGPIPE would end the whole test program. A partial send also counts as
        // failure.
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // True when the server closed the connection (or reset it) within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            // Polling in steps of 20 ms keeps the overrun past the time limit small. Bytes that
            // arrive are read and dropped, so a reply cannot be fetched afterwards.
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n <= 0) {
                    return true;
                }
            }
        }
        return false;
    }
    // Reads until the reply's body (Content-Length framed) is in, or `wait` passes.
    std::optional<std::string> ReadReply(std::chrono::milliseconds wait) {
        std::string received;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            const auto headerEnd = received.find("\r\n\r\n");
            const auto length = received.find("Content-Length: ");
            if (headerEnd != std::string::npos && length != std::string::npos) {
                // 16 is the length of "Content-Length: ", and stoul stops at the line end after
                // the digits. The name is matched in exactly this spelling.
                const std::size_t body = std::stoul(received.substr(length + 16));
                // The 4 covers the blank line's "\r\n\r\n": with headerEnd at 80 and a length of
                // 20 the reply is whole at 104 bytes.
                if (received.size() >= headerEnd + 4 + body) {
                    return received;
                }
            }
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    // A close before the reply is whole gives the same empty result as running out
                    // of time.
                    return std::nullopt;
                }
                received.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return std::nullopt;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// No "Connection: close" is sent, so HTTP/1.1 keeps the connection open after the reply; a reader
// has to go by Content-Length and not wait for the end of the stream.
std::string PostRequest(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Many connections that each send a request one byte at a time, from one thread.
class Trickle {
public:
    Trickle(int port, const char* from, int count, std::string request) : m_request(std::move(request)) {
        for (int i = 0; i < count; ++i) {
            m_connections.push_back(std::make_unique<RawConnection>(from, port));
        }
        // Started once all the connections exist, because the thread walks the vector without a
        // lock and it must not change from here on.
        m_thread = std::thread([this] {
            for (std::size_t sent = 0; !m_stop && sent < m_request.size(); ++sent) {
                for (auto& c : m_connections) {
                    // The result is ignored, since the server may close some of the connections
                    // while the others go on.
                    c->Send(m_request.substr(sent, 1));
                }
                // Ten naps of 20 ms make the 200 ms between bytes; checking m_stop between them
                // lets the destructor finish without sitting out the full pause.
                for (int i = 0; i < 10 && !m_stop; ++i) {
                    std::this_thread::sleep_for(20ms);
                }
            }
        });
    }
    ~Trickle() {
        // The flag must be set before the join, or the join would last until the whole request has
        // been sent. Joining here also ends the thread before the members it uses are destroyed.
        m_stop = true;
        m_thread.join();
    }
    std::vector<std::unique_ptr<RawConnection>>& Connections() { return m_connections; }

private:
    std::string m_request;
    std::vector<std::unique_ptr<RawConnection>> m_connections;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

// A probe that finds every worker held by slow clients is never answered; answered at all
// within a generous bound is the check, not a speed figure.
TEST(SlowClients, ClientsSendingOneByteAtATimeDoNotKeepOthersWaiting) {
    TestServer server;
    auto client = server.LoggedIn("dev-1");
    // The time of 0 plays no part, as this request is never completed: the headers alone exceed
    // 100 bytes, which at five bytes a second take over 20 s, longer than the probe waits.
    const std::string slow = PostRequest("/prod/api/quiz/info", client.BuildBody(nullptr, client.token, 0));
    struct Case {
        const char* what;
        int slowConnections;
        const char* probeFrom;
    };
    // Below the per-peer cap the same peer is still served; past it, other peers are.
    for (const Case& c : {Case{"100 slow, probe from the same peer", 100, "127.0.0.1"},
                          Case{"300 slow, probe from another peer", 300, "127.0.0.2"}}) {
        Trickle trickle(server.Port(), "127.0.0.1", c.slowConnections, slow);
        std::this_thread::sleep_for(500ms);  // the slow ones have sent their first bytes
        RawConnection probe(c.probeFrom, server.Port());
        ASSERT_TRUE(probe.Connected()) << c.what;
        // Unlike the slow request this one is read in full, so it carries the server's current
        // time.
        const std::string body = client.BuildBody(nullptr, client.token, server.Clock().NowSeconds());
        ASSERT_TRUE(probe.Send(PostRequest("/prod/api/quiz/info", body)));
        const auto reply = probe.ReadReply(5s);
        ASSERT_TRUE(reply) << c.what << ": the probe was not answered";
        EXPECT_NE(reply->find("\"code\":0"), std::string::npos) << c.what << ": " << *reply;
    }
}

TEST(SlowClients, ARequestNotWholeByItsDeadlineIsClosedHoweverSteadilyItTrickles) {
    QuizServerTest::TestServerOptions options;
    // Starts from the default limits so that only the deadline differs.
    options.http = QuizServer::HttpLimits{};
    options.http->requestDeadline = 1s;
    TestServer server(options);
    const std::string body(2000, 'x');
    // The content need not be a valid envelope: 2000 bytes at five a second would take 400 s, far
    // beyond the deadline of 1 s.
    const std::string request = PostRequest("/prod/api/quiz/info", body);
    struct Case {
        const char* what;
        std::string sentAtOnce;  // then the rest trickles
    };
    for (const Case& c :
         {Case{"slow headers", ""}, Case{"slow body", request.substr(0, request.find("\r\n\r\n") + 4)}}) {
        Trickle trickle(server.Port(), "127.0.0.1", 1, request.substr(c.sentAtOnce.size()));
        // In the first case the string is empty, and a send of zero bytes counts as success.
        ASSERT_TRUE(trickle.Connections()[0]->Send(c.sentAtOnce));
        // A byte every 200 ms is never idle for the idle timeout, and would take minutes.
        EXPECT_TRUE(trickle.Connections()[0]->ClosedWithin(4s)) << c.what;
    }
    // A whole request right after is served.
    EXPECT_EQ(server.LoggedIn("dev-1").Call("/api/quiz/info").code, 0);
}

TEST(SlowClients, OnePeerHoldsOnlyItsShareOfConnections) {
    QuizServerTest::TestServerOptions options;
    options.http = QuizServer::HttpLimits{};
    options.http->connectionsPerPeer = 8;
    TestServer server(options);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 20; ++i) {
        held.push_back(std::make_unique<RawConnection>("127.0.0.1", server.Port()));
    }
    int closed = 0;
    for (auto& c : held) {
        // A connection that stays open uses up its full 100 ms, so the eight that are kept cost
        // about 0.8 s in total.
        closed += c->ClosedWithin(100ms) ? 1 : 0;
    }
    // 20 opened less the 8 allowed for one peer leaves 12 closed.
    EXPECT_EQ(closed, 12);
    auto client = server.Client();
    RawConnection other("127.0.0.2", server.Port());
    ASSERT_TRUE(
        other.Send(PostRequest("/prod/api/user/login",
                               client.BuildBody({{"device_id", "dev-2"}}, "", server.Clock().NowSeconds()))));
    const auto reply = other.ReadReply(5s);
    ASSERT_TRUE(reply) << "another peer is served";
    EXPECT_NE(reply->find("\"code\":0"), std::string::npos) << *reply;
}
