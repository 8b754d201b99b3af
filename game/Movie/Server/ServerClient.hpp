#pragma once

#include <cstdint>
#include <optional>

#include "game/Movie/Server/AccountRecords.hpp"
#include "game/Movie/Server/ServerResponse.hpp"
#include "game/Movie/Server/ServerSettings.hpp"
#include "game/Movie/Server/SyncTime.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/LocalReactiveProperty.hpp"

namespace Movie::Server {

// The state of one session's server client: settings, session token, synchronised clock,
// the running WeChat binding, the last reported answer result and the time-outs. The
// program's session and each test world own one and install it; ServerManager's static
// calls act on the installed one (ServerClient::Current()). Main thread only.
class ServerClient {
public:
    struct Timeouts {
        double postSeconds = 3.0;
        double getSeconds = 5.0;
    };

    // The token is read from the store open now (under "token").
    ServerClient();
    // Stops being current if it is.
    ~ServerClient();
    ServerClient(const ServerClient&) = delete;
    ServerClient& operator=(const ServerClient&) = delete;

    // The client the static calls use: the installed one, else one for the whole process,
    // made at first use.
    static ServerClient& Current();
    // Makes `client` current until it is destroyed or another is installed; nullptr goes
    // back to the process's own.
    static void Install(ServerClient* client);

    std::optional<ServerSettings> settings;
    OrlinFramework::LocalReactiveProperty::LocalStringProperty token{"token", ""};
    SyncTime serverTime;
    Timeouts timeouts;
    int32_t answerResult = 1;  // the last result AnswerResultPost reported
    bool wechatBinding = false;
    bool bindFinished = false;
    std::optional<ServerResponse<BindResponse>> bindReply;
};

}  // namespace Movie::Server
