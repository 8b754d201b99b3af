#include "device/DeviceHost.hpp"

#include <mutex>
#include <vector>

#include "device/AndroidSystem.hpp"
#include "device/FirstSdkManager.hpp"
#include "device/HostChannelHelper.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Java.hpp"
#include "engine/platform/JavaInstance.hpp"

namespace DeviceHost {
namespace {
struct Installation {
    std::mutex mutex;
    std::shared_ptr<Host> host;
    std::vector<std::shared_ptr<Engine::JavaHostClass>> classes;
};
Installation& TheInstallation() {
    static Installation* installation = new Installation();  // host threads may ask during exit
    return *installation;
}

void RemoveLocked(Installation& in) {
    for (const auto& cls : in.classes) {
        Engine::Java::UnregisterClass(cls);
    }
    in.classes.clear();
    if (in.host) {
        if (Engine::Java::CurrentActivity() == in.host->Activity()) {
            Engine::Java::SetCurrentActivity(Engine::JavaObject());
        }
        in.host->Shutdown();
        in.host.reset();
    }
}

// Stopping a host joins its threads, so it cannot happen on one of them.
void RefuseOnHostThread(const char* what) {
    std::shared_ptr<Host> host = Current();
    if (host && host->GetScheduler().OnWorkerThread()) {
        throw std::logic_error(std::string("DeviceHost::") + what + " from one of the host's own threads");
    }
}
}  // namespace

Host& Install(const std::filesystem::path& dataDir, HostOptions options) {
    RefuseOnHostThread("Install");
    Installation& in = TheInstallation();
    std::lock_guard lock(in.mutex);
    RemoveLocked(in);
    auto host = std::make_shared<Host>(dataDir, std::move(options));
    in.classes = {HostChannelHelper::MakeClass(), MakeSettingsSecureClass(), FirstSdkManager::MakeClass()};
    for (const auto& cls : in.classes) {
        Engine::Java::RegisterClass(cls);
    }
    Engine::Java::SetCurrentActivity(host->Activity());
    Engine::Application::SetDeviceUniqueIdentifier(host->Profile().deviceId);
    in.host = host;
    return *host;
}

void Uninstall() {
    RefuseOnHostThread("Uninstall");
    Installation& in = TheInstallation();
    std::lock_guard lock(in.mutex);
    RemoveLocked(in);
}

std::shared_ptr<Host> Current() {
    Installation& in = TheInstallation();
    std::lock_guard lock(in.mutex);
    return in.host;
}

std::shared_ptr<Host> Require(const char* what) {
    std::shared_ptr<Host> host = Current();
    if (!host) {
        throw Engine::JavaException("java.lang.IllegalStateException",
                                    std::string(what) + ": the device host is not installed");
    }
    return host;
}

}  // namespace DeviceHost
