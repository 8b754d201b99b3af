#pragma once

#include <string>

namespace QuizServer {

// What the HTTP layer sends back for one POST: a status and a JSON body.
struct HttpReply {
    int status = 200;
    std::string body;
    bool close = false;  // close the connection after the reply
};

}  // namespace QuizServer
