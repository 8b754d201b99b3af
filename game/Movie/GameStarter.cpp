#include "game/Movie/GameStarter.hpp"

#include "engine/platform/Application.hpp"
#include "game/Movie/Redeem/RedeemController.hpp"
#include "game/Movie/SDK/Ads/AdsHelper.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UIBlock.hpp"
#include "game/OrlinFramework/UI/UIManager.hpp"
#include "game/SDKBridge/Bridge.hpp"

namespace Movie {

void GameStarter::Awake() {
    StartModuels();
    OrlinFramework::UI::UIManager::Instance();
    Engine::Application::SetTargetFrameRate(60);
    InitBlock();
}

void GameStarter::Start() {
    SDKBridge::Bridge::Instance();
    // Right after the bridge: the ad helper starts preloading every placement.
    SDK::Ads::AdsHelper::Instance();
}

void GameStarter::StartModuels() {
    // The reward module is the only one with a game-start hook; asking for it brings it up.
    if (Redeem::RedeemController* redeem = Redeem::RedeemController::Instance()) {
        redeem->OnGameStart();
    }
}

void GameStarter::InitBlock() {
    // ConnectTo replaces an earlier connection, so a re-login does not double the handlers.
    UIBlock::ConnectTo(Server::ServerManager::onRequest, Server::ServerManager::onResponse);
}

}  // namespace Movie
