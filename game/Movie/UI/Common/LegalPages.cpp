/*
 * Opens a legal page from an address held in the server settings. Both public methods pass a
 * pointer to their settings member to OpenSetting, which checks that the settings are loaded, that
 * the address is filled in and that the open request was accepted, and stops with a toast at the
 * first failure.
 */
#include "game/Movie/UI/Common/LegalPages.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "game/Movie/Server/ServerManager.hpp"
#include "game/Movie/UI/Common/UIToastPopup.hpp"

namespace Movie::UI::Common {
namespace {

using Movie::Server::ServerManager;
using Movie::Server::ServerSettings;

void TellCannotOpen() {
    UIToastPopup::Show(LegalPages::kCannotOpenToast);
}

// The member pointer picks the address, while key and page serve only the log text. HasSettings
// has to be asked before Settings is read.
bool OpenSetting(std::string ServerSettings::*field, const char* key, const char* page) {
    if (!ServerManager::HasSettings()) {
        TellCannotOpen();
        Engine::Log::Error(std::string("cannot open the ") + page + ": the settings are not loaded");
        return false;
    }
    const std::string& url = ServerManager::Settings().*field;
    if (url.empty()) {
        Engine::Log::Error(std::string("cannot open the ") + page + ": the setting " + key + " is not set");
        TellCannotOpen();
        return false;
    }
    // TellCannotOpen goes along as a callback, and a false return is told here. A true result
    // therefore means that opening was requested, not that the page was seen.
    if (!Engine::Application::OpenURL(url, TellCannotOpen)) {
        TellCannotOpen();
        return false;
    }
    return true;
}

}  // namespace

bool LegalPages::OpenUserAgreement() {
    return OpenSetting(&ServerSettings::user_agreement_url, "user_agreement_url", "user agreement");
}

bool LegalPages::OpenPrivacyPolicy() {
    return OpenSetting(&ServerSettings::privacy_policy_url, "privacy_policy_url", "privacy policy");
}

}  // namespace Movie::UI::Common
