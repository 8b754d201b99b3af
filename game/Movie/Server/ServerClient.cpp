/*
 * Keeps one pointer to the installed client, which Current() prefers over a fallback built on
 * first use; a client clears that pointer on destruction if it is still the installed one.
 */
#include "game/Movie/Server/ServerClient.hpp"

namespace Movie::Server {
namespace {

ServerClient*& Installed() {
    static ServerClient* installed = nullptr;
    return installed;
}

}  // namespace

ServerClient::ServerClient() = default;

ServerClient::~ServerClient() {
    if (Installed() == this) {
        Installed() = nullptr;
    }
}

ServerClient& ServerClient::Current() {
    if (ServerClient* installed = Installed()) {
        return *installed;
    }
    static ServerClient process;
    return process;
}

void ServerClient::Install(ServerClient* client) {
    Installed() = client;
}

}  // namespace Movie::Server
