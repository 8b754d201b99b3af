#pragma once

#include <stdexcept>
#include <string>

namespace QuizServer {

class ListenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ListenSocket {
    int fd = -1;
    int port = 0;  // the bound port (the one picked when 0 was asked for)
};

// A listening TCP socket on host:port (port 0: any free port) with a backlog wide enough
// for bursts of new connections. Only SO_REUSEADDR, never SO_REUSEPORT, which would let a
// second server bind the same port and take half of its connections. Throws ListenError.
ListenSocket OpenListenSocket(const std::string& host, int port, int backlog);

}  // namespace QuizServer
