#pragma once

#include <map>
#include <string>

namespace Tavi::Sdk {

// One answer of the native support functions (a login, ...): the action it answers,
// its result as a JSON object of strings and the error the native side reports.
class MessageCallBackSession {
public:
    std::string action;
    std::map<std::string, std::string> result;  // empty when resultJson is no JSON object
    std::string resultJson;
    int errorCode = 0;
    std::string errorMessage;

    // A result text that is no JSON object is logged ("ParseMessageCallBack:" + the
    // fault) and leaves `result` empty; values that are not strings are kept as their JSON text.
    MessageCallBackSession(std::string actionName, std::string resultText, int code, std::string message);
    virtual ~MessageCallBackSession() = default;

protected:
    // The result's value of `key`, or "".
    std::string ResultOf(const std::string& key) const;
};

class FbLoginResult final : public MessageCallBackSession {
public:
    std::string uid;
    std::string name;
    std::string email;
    std::string picUrl;

    FbLoginResult(std::string actionName, std::string resultText, int code, std::string message);
};

class AppleLoginResult final : public MessageCallBackSession {
public:
    std::string uid;
    std::string name;
    std::string email;

    AppleLoginResult(std::string actionName, std::string resultText, int code, std::string message);
};

}  // namespace Tavi::Sdk
