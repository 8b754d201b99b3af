/*
 * Builds the text of each event record in its constructor and writes it out as JSON on request.
 * The ordered JSON type keeps keys as inserted, where the default one would sort them. Text that
 * is not valid UTF-8 makes dump() throw.
 */
#include "game/Movie/Util/EventArgs.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/Format.hpp"

namespace Movie::Util {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

UidArgs::UidArgs(std::string uid) : Uid(std::move(uid)) {}

std::string UidArgs::ToJson() const {
    return Json{{"Uid", Uid}}.dump();
}

Uid_CashArgs::Uid_CashArgs(const std::string& uid, const std::string& cash) : Uid_Cash(uid + "_" + cash) {}

// Delegates to the text form: uid "u1" with cash 250 becomes "u1_250".
Uid_CashArgs::Uid_CashArgs(const std::string& uid, int64_t cash) : Uid_CashArgs(uid, std::to_string(cash)) {}

std::string Uid_CashArgs::ToJson() const {
    return Json{{"Uid_Cash", Uid_Cash}}.dump();
}

// Joined with colons, unlike the record above: "u1", 250 and 3 give "u1:250:3".
Uid_Cash_LevelArgs::Uid_Cash_LevelArgs(const std::string& uid, int32_t cash, int32_t level)
    : Uid_Cash_Level(Engine::Format("{0}:{1}:{2}", uid, cash, level)) {}

std::string Uid_Cash_LevelArgs::ToJson() const {
    return Json{{"Uid_Cash_Level", Uid_Cash_Level}}.dump();
}

CommonAdArgs::CommonAdArgs(std::string adType) : af_adrev_ad_type(std::move(adType)) {}

std::string CommonAdArgs::ToJson() const {
    return Json{{"af_adrev_ad_type", af_adrev_ad_type}, {"af_currency", af_currency}}.dump();
}

}  // namespace Movie::Util
