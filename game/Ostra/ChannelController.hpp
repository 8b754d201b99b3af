#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Application.hpp"
#include "game/Ostra/ChannelIntent.hpp"
#include "game/Ostra/MethodRecord.hpp"

namespace Ostra {

class OstraSDK;

// What the four module controllers share: the platform they run on, their OstraSDK and
// module, and the guard every outgoing call goes through — off Android a call returns
// its default at once; on Android an exception (a failing Java call, an answer that
// does not parse) is logged and the default returned.
class ChannelController : public ChannelIntent {
public:
    ChannelController(OstraSDK& sdk, int moduleName);

    bool IsConsume(int /*moduleName*/) const override { return false; }

    const Engine::RuntimePlatform platform;
    OstraSDK& ostraSDK;
    const int moduleName;

protected:
    bool OnAndroid() const { return platform == Engine::RuntimePlatform::Android; }
    // Sends the record through the channel: the helper's answer, or none.
    std::optional<std::string> Send(const Json& record) const;

    // `call` returns R; `fallback` is returned off Android and when it throws.
    template <class R, class Call>
    R Guarded(const char* method, R fallback, Call&& call) const {
        if (!OnAndroid()) {
            return fallback;
        }
        try {
            return std::forward<Call>(call)();
        } catch (...) {
            LogFailure(method, std::current_exception());
            return fallback;
        }
    }
    template <class Call>
    void Guarded(const char* method, Call&& call) const {
        Guarded(method, 0, [&] {
            std::forward<Call>(call)();
            return 0;
        });
    }
    // The answer of a call that returns text, with `fallback` for none.
    std::string SendForText(const char* method, const Json& record, const std::string& fallback) const {
        return Guarded(method, fallback, [&] { return Send(record).value_or(fallback); });
    }
    void SendOnly(const char* method, const Json& record) const {
        Guarded(method, [&] { Send(record); });
    }
    // The answer parsed as a boolean; false for none or unreadable text.
    bool SendForBoolean(const char* method, const Json& record) const;

    static void LogFailure(const char* method, std::exception_ptr error);
};

}  // namespace Ostra
