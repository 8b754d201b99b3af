/*
 * Reads a native answer's JSON text into a flat map of strings, from which the login results copy
 * their named fields. A parse failure never leaves the constructor: it is logged, and the fields
 * then come out empty.
 */
#include "game/Tavi/Sdk/MessageCallBackSession.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/json/BoundedJson.hpp"

namespace Tavi::Sdk {

MessageCallBackSession::MessageCallBackSession(std::string actionName, std::string resultText, int code,
                                               std::string message)
    : action(std::move(actionName)), resultJson(std::move(resultText)) {
    try {
        // Parses the member, since resultText has been moved from.
        const nlohmann::json parsed = Engine::ParseJson<nlohmann::json>(resultJson);
        if (!parsed.is_object()) {
            // Thrown to reach the handler below, so valid JSON such as [1] is treated like broken
            // text.
            throw std::invalid_argument("the result is not a JSON object");
        }
        for (const auto& [key, value] : parsed.items()) {
            // {"uid":"7","age":3} gives "7" and "3"; dumping a string as well would keep its
            // quotes.
            result[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    } catch (const std::exception& e) {
        result.clear();
        Engine::Log::Error(std::string("ParseMessageCallBack:") + e.what());
    }
    errorCode = code;
    errorMessage = std::move(message);
}

std::string MessageCallBackSession::ResultOf(const std::string& key) const {
    auto it = result.find(key);
    return it == result.end() ? std::string() : it->second;
}

// The base is constructed before the members, so ResultOf already sees the filled map. A missing
// key gives an empty field.
FbLoginResult::FbLoginResult(std::string actionName, std::string resultText, int code, std::string message)
    : MessageCallBackSession(std::move(actionName), std::move(resultText), code, std::move(message)),
      uid(ResultOf("uid")),
      name(ResultOf("name")),
      email(ResultOf("email")),
      picUrl(ResultOf("picUrl")) {}

AppleLoginResult::AppleLoginResult(std::string actionName, std::string resultText, int code,
                                   std::string message)
    : MessageCallBackSession(std::move(actionName), std::move(resultText), code, std::move(message)),
      uid(ResultOf("uid")),
      name(ResultOf("name")),
      email(ResultOf("email")) {}

}  // namespace Tavi::Sdk
