/*
 * Turns the text of a native ad report into a typed action and a copy of the configured unit it
 * concerns. The action name and the unit are resolved separately: an unrecognised action becomes a
 * value, a blank ad type an exception, and an unmatched unit an empty optional. SdkManager later
 * takes the finished sessions from AdsHelper's queue and skips those without a unit.
 */
#include "game/Tavi/Sdk/CallBackSession.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "game/Tavi/Sdk/AdsHelper.hpp"

namespace Tavi::Sdk {
namespace {

// The search gives npos for an empty text as well as for one made up of these four characters: ""
// and " \t" are blank, " a" is not.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

CallBackSession::CallBackSession(AdAction adAction, const std::string& adType, const std::string& adPlacement,
                                 int code, std::string message)
    : action(adAction),
      unit(parseAdPlacementName(adType, adPlacement)),
      errorCode(code),
      errorMessage(std::move(message)) {}

// The action is parsed before the target constructor runs, so an unknown name is logged even when
// a blank type then throws.
CallBackSession::CallBackSession(const std::string& actionName, const std::string& adType,
                                 const std::string& adPlacement, int code, std::string message)
    : CallBackSession(parseAdAction(actionName), adType, adPlacement, code, std::move(message)) {}

AdAction CallBackSession::parseAdAction(const std::string& actionName) {
    auto action = ParseAdAction(actionName);
    if (!action) {
        Engine::Log::Error("[Tavi] no AdAction is named '" + actionName + "'");
        action = AdAction::unknown;
    }
    Engine::Log::Info(std::string("adAction:") + ToString(*action));
    return *action;
}

std::optional<AdUnit> CallBackSession::parseAdPlacementName(const std::string& adTypeText,
                                                            const std::string& adPlacementText) {
    const std::string adType = ToLower(adTypeText);
    const std::string adPlacement = ToLower(adPlacementText);
    Engine::Log::Info("adType:" + adType + " adPlacement:" + adPlacement);
    if (IsBlank(adType)) {
        throw std::invalid_argument("adType can't be null or empty");
    }
    // The search runs on a local vector and returns a copy, so no reference into the shared list
    // leaves this function.
    const std::vector<AdUnit> units = AdsHelper::ads.Snapshot();
    if (adPlacement == "unknown") {
        auto type = ParseAdType(adType);
        if (!type) {
            Engine::Log::Error("[Tavi] no AdType is named '" + adType + "'");
            type = AdType::unknown;
        }
        Engine::Log::Info(std::string("adType:") + ToString(*type));
        // An unrecognised type is still searched for, and then matches only a unit whose own type
        // is unknown.
        for (const AdUnit& u : units) {
            if (u.type == *type) {
                return u;
            }
        }
        return std::nullopt;
    }
    // The reported type plays no part here beyond not being blank: with units "Main" and "MAIN" in
    // that order, the placement "main" gives the first, whatever its type.
    std::optional<AdUnit> found;
    for (const AdUnit& u : units) {
        if (ToLower(u.name) == adPlacement) {
            found = u;
            break;
        }
    }
    Engine::Log::Info("ads find unit is:" + (found ? found->ToString() : std::string("null")));
    return found;
}

}  // namespace Tavi::Sdk
