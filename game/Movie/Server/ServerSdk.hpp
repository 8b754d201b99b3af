#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.hpp"

namespace Ostra {
struct AuthMessage;
}

namespace Movie::Server {

// What login and binding ask of the native SDK, in one place.
class ServerSdk {
public:
    // Hands the player's uid to the SDK; without the SDK channel nothing happens.
    static void SetUserId(const std::string& uid);
    // Registers `onResult` for the SDK's authorisation results (called on the SDK's
    // report threads until the connection is disconnected), then asks the SDK to run
    // the WeChat authorisation with the signed request and an empty tag. Throws
    // std::runtime_error when the SDK channel is not there.
    static Engine::Connection AuthWechat(const std::string& sign,
                                         std::function<void(const Ostra::AuthMessage&)> onResult);
};

}  // namespace Movie::Server
