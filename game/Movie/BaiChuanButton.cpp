/*
 * Builds the address of an H5 page from the loaded settings and hands it to the SDK's ads
 * controller on a tap. A tap first needs a running SDK channel; then every check on the settings
 * must pass, or the tap ends with a log entry and nothing opens.
 */
#include "game/Movie/BaiChuanButton.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Ostra/AdsController.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Movie {
namespace {

bool IsAppKey(const std::string& key) {
    return key.size() == 16 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::string> Refuse(const std::string& why) {
    Engine::Log::Error("cannot open the H5 portal: " + why);
    return std::nullopt;
}

}  // namespace

// Settings() is read only after HasSettings() has confirmed that they are loaded.
std::optional<std::string> BaiChuanButton::PortalUrl() {
    if (!Server::ServerManager::HasSettings()) {
        return Refuse("the settings are not loaded");
    }
    const Server::ServerSettings& settings = Server::ServerManager::Settings();
    std::string portal = settings.h5_portal_url;
    if (portal.empty()) {
        return Refuse("the setting h5_portal_url is not set");
    }
    // The key is appended after a "?", so a portal with its own query or fragment would leave
    // app_key in the wrong part of the address.
    if (portal.find_first_of("?#") != std::string::npos) {
        return Refuse("the setting h5_portal_url may not carry a query or fragment");
    }
    // The key goes into the address as it is: only its own form is accepted.
    if (!IsAppKey(settings.h5_app_key)) {
        return Refuse("the setting h5_app_key must be 16 lowercase hexadecimal digits");
    }
    // Both "host/games" and "host/games/" lead to "host/games/show.htm"; back() is valid because
    // an empty portal was refused above.
    if (portal.back() != '/') {
        portal += '/';
    }
    return portal + kPage + "?app_key=" + settings.h5_app_key;
}

void BaiChuanButton::OnPointerClick(Engine::PointerEventData&) {
    const Ostra::OstraSDK* sdk = Ostra::OstraSDK::INSTANCE.Get();
    if (sdk == nullptr || !sdk->ads) {
        Engine::Log::Warning("the H5 portal needs the SDK channel, which is not running");
        return;
    }
    if (const std::optional<std::string> url = PortalUrl()) {
        sdk->ads->showH5Ad(*url);
    }
}

void RegisterBaiChuanButton(Engine::ComponentRegistry& registry) {
    registry.Register<BaiChuanButton>("Movie.BaiChuanButton");
}

}  // namespace Movie
