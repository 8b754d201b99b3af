#include "game/Ostra/StatsController.hpp"

#include <cstdint>
#include <stdexcept>

#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {
namespace {

using M = StatsController::MethodName;

// A float as the JSON number its shortest text reads as (0.1f is written 0.1, not as
// the double nearest to it).
Json FloatJson(float value) {
    return Json::parse(ChannelText::Decimal(value));
}

Json EntryValue(const std::any& value) {
    if (!value.has_value()) {
        return "";
    }
    if (const auto* b = std::any_cast<bool>(&value)) {
        return *b;
    }
    if (const auto* f = std::any_cast<float>(&value)) {
        return FloatJson(*f);
    }
    if (const auto* i = std::any_cast<int32_t>(&value)) {
        return *i;
    }
    if (const auto* l = std::any_cast<int64_t>(&value)) {
        return *l;
    }
    if (const auto* s = std::any_cast<std::string>(&value)) {
        return *s;
    }
    if (const auto* c = std::any_cast<const char*>(&value)) {
        return *c == nullptr ? Json("") : Json(*c);
    }
    if (const auto* j = std::any_cast<Json>(&value)) {
        return *j;
    }
    if (const auto* j = std::any_cast<nlohmann::json>(&value)) {
        return Json::parse(j->dump());
    }
    if (const auto* d = std::any_cast<double>(&value)) {
        return ChannelText::Decimal(*d);
    }
    throw std::invalid_argument(std::string("an event field of type ") + value.type().name() +
                                " cannot be written");
}

}  // namespace

StatsController::StatsController(OstraSDK& sdk)
    : ChannelController(sdk, OstraSDK::ModuleName::MODULE_STATIS) {}

Json StatsController::Dict2JsonObject(const FieldDict& dict) {
    Json object = Json::object();
    for (const auto& [key, value] : dict) {
        object[key] = EntryValue(value);
    }
    return object;
}

void StatsController::SendLogEvent(const std::string& eventName, const std::string& data) const {
    Guarded(M::LOG_EVENT, [&] {
        // An empty data text has no JSON value of its own: it goes as the empty string.
        Json value = data.empty() ? Json("") : Json::parse(data);
        Send(MethodRecord::Make(M::LOG_EVENT, {eventName, std::move(value)}));
    });
}

void StatsController::LogEvent(const std::string& eventName, const std::string& data) const {
    SendLogEvent(eventName, data);
}

void StatsController::LogEvent(const std::string& eventName, double value) const {
    SendLogEvent(eventName, ChannelText::Decimal(value));
}

void StatsController::logEvent(const std::string& eventName, float value) const {
    SendLogEvent(eventName, ChannelText::Decimal(value));
}

void StatsController::LogEvent(const std::string& eventName, const Json& jo) const {
    SendLogEvent(eventName, jo.is_null() ? std::string() : jo.dump());
}

void StatsController::LogEvent(const std::string& eventName, const FieldDict& fieldDict) const {
    Guarded(M::LOG_EVENT, [&] {
        const std::string data = fieldDict.empty() ? std::string() : Dict2JsonObject(fieldDict).dump();
        SendLogEvent(eventName, data);
    });
}

void StatsController::LogAFEvent(const std::string& eventName) const {
    SendOnly(M::LOG_AF_EVENT, MethodRecord::Make(M::LOG_AF_EVENT, {eventName}));
}

void StatsController::LogAFEvent(const std::string& eventName, const FieldDict& dict) const {
    Guarded(M::LOG_AF_EVENT, [&] {
        Send(MethodRecord::Make(M::LOG_AF_EVENT, {eventName, Dict2JsonObject(dict)}));
    });
}

void StatsController::LogUMEvent(const std::string& eventName) const {
    SendOnly(M::LOG_UM_EVENT, MethodRecord::Make(M::LOG_UM_EVENT, {eventName}));
}

void StatsController::LogUMEvent(const std::string& eventName, const std::string& label) const {
    SendOnly(M::LOG_UM_EVENT, MethodRecord::Make(M::LOG_UM_EVENT, {eventName, label}));
}

void StatsController::LogUMEvent(const std::string& eventName, const FieldDict& dict) const {
    Guarded(M::LOG_UM_EVENT, [&] {
        Send(MethodRecord::Make(M::LOG_UM_EVENT, {eventName, Dict2JsonObject(dict)}));
    });
}

void StatsController::LogGADesignEvent(const std::string& eventName) const {
    SendOnly(M::LOG_GA_DESIGN_EVENT, MethodRecord::Make(M::LOG_GA_DESIGN_EVENT, {eventName}));
}

void StatsController::LogGADesignEvent(const std::string& eventName, float value) const {
    SendOnly(M::LOG_GA_DESIGN_EVENT,
             MethodRecord::Make(M::LOG_GA_DESIGN_EVENT, {eventName, FloatJson(value)}));
}

void StatsController::LogInAppEventInAndroidStats(const std::string& methodName, const std::string& eventName,
                                                  const FieldDict& dict, const std::string& label) const {
    Guarded(M::LOG_IN_APP_EVENT, [&] {
        Json record = MethodRecord::Make(methodName, {eventName});
        MethodRecord::Append(record, dict.empty() ? Json("") : Dict2JsonObject(dict));
        if (!label.empty()) {
            MethodRecord::Append(record, label);
        }
        Send(record);
    });
}

void StatsController::MarkAsCashOutUser() const {
    SendOnly(M::LOG_AS_CASH_OUT_USER, MethodRecord::Make(M::LOG_AS_CASH_OUT_USER));
}

std::string StatsController::GetUserGroup() const {
    return SendForText(M::GET_USER_GROUP, MethodRecord::Make(M::GET_USER_GROUP), "default");
}

std::string StatsController::GetRemoteConfig(const std::string& key, const std::string& defValue) const {
    Json record = MethodRecord::Make(M::GET_REMOTE_CONFIG);
    if (!key.empty()) {
        MethodRecord::Append(record, key);
        if (!defValue.empty()) {
            MethodRecord::Append(record, defValue);
        }
    }
    return SendForText(M::GET_REMOTE_CONFIG, record, defValue);
}

std::string StatsController::_getVariable(const std::string& key, const std::string& defValue) const {
    return SendForText(M::GET_VARIABLE, MethodRecord::Make(M::GET_VARIABLE, {key, defValue}), defValue);
}

void StatsController::Consume(const Json& methodRecord) {
    if (MethodRecord::Name(methodRecord) != "onPushEvent") {
        return;
    }
    PushMessage message{MethodRecord::StringAt(methodRecord, 0), MethodRecord::StringAt(methodRecord, 1)};
    if (!message.title.empty() || !message.content.empty()) {
        OnPushEventCallback.Invoke(message);
    }
}

}  // namespace Ostra
