/*
 * Receives calls from the native SDK and turns them into sessions on two queues. The constructors
 * register a handler for each Java method name; a handler unpacks its arguments by position and
 * calls the C++ method of the same name. Ad reports go through Enqueue to AdsHelper::callDelegate,
 * support answers through onResult to SupportHelper::messageCallQueue. Nothing is acted on here,
 * so the calling thread only builds and queues a session.
 */
#include "game/Tavi/Sdk/AdListenerProxy.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "game/Tavi/Sdk/AdsHelper.hpp"
#include "game/Tavi/Sdk/NativeSdkManager.hpp"
#include "game/Tavi/Sdk/SupportHelper.hpp"

namespace Tavi::Sdk {
namespace {

using Engine::JavaArg;
using Engine::JavaArgs;
using Engine::JavaValue;

// Common end of the ad reports. The session is built inside the try block, so an exception from
// its constructor drops that one report with a log line, just as a failure to queue it does.
void Enqueue(AdAction action, const std::string& adType, const std::string& adPlacement, int errorCode,
             const std::string& errorMessage) {
    try {
        AdsHelper::callDelegate.Enqueue(
            CallBackSession(action, adType, adPlacement, errorCode, errorMessage));
    } catch (const std::exception& e) {
        // Nothing may escape into the native side's thread.
        Engine::Log::Error(std::string("[Tavi] an ad report was dropped: ") + e.what());
    }
}

}  // namespace

// The handlers capture this, so they must not be run after the proxy is gone.
AdListenerProxy::AdListenerProxy() : Engine::JavaProxy(NativeSdkNames::kAdListener) {
    Method("initSuccessful", [this](const JavaArgs&) {
        initSuccessful();
        return JavaValue();
    });
    using Report = void (AdListenerProxy::*)(const std::string&, const std::string&);
    // Reports that take just an ad type and a placement share one handler shape through this
    // table. A new report of that shape needs a row here as well as its method; error has four
    // arguments and is registered separately below.
    const std::pair<const char*, Report> reports[] = {
        {"ready", &AdListenerProxy::ready},         {"shown", &AdListenerProxy::shown},
        {"opened", &AdListenerProxy::opened},       {"clicked", &AdListenerProxy::clicked},
        {"closed", &AdListenerProxy::closed},       {"rewarded", &AdListenerProxy::rewarded},
        {"playended", &AdListenerProxy::playended},
    };
    for (const auto& [name, report] : reports) {
        std::string method = name;
        // The handler is called after this constructor has returned, so it holds its own copies of
        // the name and the member pointer. The name is also passed to JavaArg with each argument.
        Method(method, [this, method, report = report](const JavaArgs& a) {
            (this->*report)(JavaArg<std::string>(a, 0, method), JavaArg<std::string>(a, 1, method));
            return JavaValue();
        });
    }
    Method("error", [this](const JavaArgs& a) {
        // Positions follow the Java call: ad type, placement, code, message.
        error(JavaArg<std::string>(a, 0, "error"), JavaArg<std::string>(a, 1, "error"),
              JavaArg<int32_t>(a, 2, "error"), JavaArg<std::string>(a, 3, "error"));
        return JavaValue();
    });
}

void AdListenerProxy::ready(const std::string& adType, const std::string& adPlacement) {
    // Reports other than error have no code or message of their own and carry -1 and "" in those
    // places.
    Enqueue(AdAction::ready, adType, adPlacement, -1, "");
}
void AdListenerProxy::shown(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::shown, adType, adPlacement, -1, "");
}
void AdListenerProxy::opened(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::opened, adType, adPlacement, -1, "");
}
void AdListenerProxy::clicked(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::clicked, adType, adPlacement, -1, "");
}
void AdListenerProxy::closed(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::closed, adType, adPlacement, -1, "");
}
void AdListenerProxy::rewarded(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::rewarded, adType, adPlacement, -1, "");
}
void AdListenerProxy::playended(const std::string& adType, const std::string& adPlacement) {
    Enqueue(AdAction::playended, adType, adPlacement, -1, "");
}
void AdListenerProxy::error(const std::string& adType, const std::string& adPlacement, int errorCode,
                            const std::string& errorMessage) {
    Enqueue(AdAction::error, adType, adPlacement, errorCode, errorMessage);
}

MessageListenerProxy::MessageListenerProxy() : Engine::JavaProxy(NativeSdkNames::kMessageListener) {
    Method("onResult", [this](const JavaArgs& a) {
        onResult(JavaArg<std::string>(a, 0, "onResult"), JavaArg<std::string>(a, 1, "onResult"),
                 JavaArg<int32_t>(a, 2, "onResult"), JavaArg<std::string>(a, 3, "onResult"));
        return JavaValue();
    });
}

void MessageListenerProxy::onResult(const std::string& action, const std::string& resultJson, int errorCode,
                                    const std::string& errorMessage) {
    Engine::Log::Info("LogMessageCallback action" + action + "resultJson:" + resultJson);
    // Held by shared pointer to the base type so that an FbLoginResult keeps its derived part in
    // the queue; storing sessions by value would slice it off.
    std::shared_ptr<MessageCallBackSession> session;
    // The match is exact and case-sensitive; any other action gets the plain session.
    if (action == "facebookLogin") {
        session = std::make_shared<FbLoginResult>(action, resultJson, errorCode, errorMessage);
    } else {
        session = std::make_shared<MessageCallBackSession>(action, resultJson, errorCode, errorMessage);
    }
    SupportHelper::messageCallQueue.Enqueue(std::move(session));
}

}  // namespace Tavi::Sdk
