/*
 * Passes records to the SDK under the controller's module number and turns failures into a log
 * line.
 */
#include "game/Ostra/ChannelController.hpp"

#include "engine/core/Log.hpp"
#include "game/Ostra/OstraSDK.hpp"

namespace Ostra {

ChannelController::ChannelController(OstraSDK& sdk, int moduleName_)
    : platform(Engine::Application::platform()), ostraSDK(sdk), moduleName(moduleName_) {}

std::optional<std::string> ChannelController::Send(const Json& record) const {
    return ostraSDK.CallAndroid(moduleName, record);
}

bool ChannelController::SendForBoolean(const char* method, const Json& record) const {
    // Parsing happens inside the guard too: an answer such as "yes" is logged and gives false,
    // while a missing answer gives false without a log line.
    return Guarded(method, false, [&] {
        const std::optional<std::string> answer = Send(record);
        return answer ? ChannelText::ParseBoolean(*answer) : false;
    });
}

void ChannelController::LogFailure(const char* method, std::exception_ptr error) {
    try {
        // Rethrowing is how the exception's type is recovered; `error` must not be null, which
        // holds when it comes from current_exception inside a catch block.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[Ostra] ") + method + " failed: " + e.what());
    } catch (...) {
        Engine::Log::Error(std::string("[Ostra] ") + method + " failed");
    }
}

}  // namespace Ostra
