/*
 * Stands in for the game in tests of the device host. InstalledHost installs a host on a temporary
 * directory and talks to it through the Java bridge: calls go out as JSON envelopes, and reports
 * come back to a ChannelRecorder. Recorder, its base, stores incoming calls under a mutex and
 * wakes waiting tests, because callbacks may arrive on other threads. A wait that runs out of time
 * returns whatever has arrived, so the caller has to check the result itself.
 */
#pragma once

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/DeviceHost.hpp"
#include "device/HostChannelHelper.hpp"
#include "engine/platform/Java.hpp"
#include "engine/platform/JavaProxy.hpp"
#include "tests/support/TempDir.hpp"

namespace DeviceTest {

using Json = nlohmann::ordered_json;

using TestSupport::TempDir;

// The stream is a temporary that closes at the end of the statement, so the text is on disk when
// this returns. A failed open goes unreported.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
}

// A file that does not exist yields an empty vector, since the first getline fails. A blank or
// malformed line makes Json::parse throw, which fails the test.
inline std::vector<Json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

// The game's side of a listener interface: keeps every call with the thread it came on.
class Recorder : public Engine::JavaProxy {
public:
    struct Entry {
        std::string method;
        Engine::JavaArgs args;
        std::thread::id thread;
    };

    explicit Recorder(const std::string& interfaceName, std::vector<std::string> methods)
        : JavaProxy(interfaceName) {
        for (const std::string& m : methods) {
            // The name is captured by value because the loop's reference is gone once the
            // constructor ends. The handler keeps a plain pointer to the recorder, so the recorder
            // has to outlive any call that can reach it.
            Method(m, [this, m](const Engine::JavaArgs& args) {
                std::lock_guard lock(m_mutex);
                m_entries.push_back({m, args, std::this_thread::get_id()});
                m_changed.notify_all();
                return Engine::JavaValue();
            });
        }
    }

    // Returns a copy made under the lock, so a test can walk it while further calls arrive.
    std::vector<Entry> Entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // Waits until `done` holds for the entries (or the time is up) and returns them.
    std::vector<Entry> WaitFor(const std::function<bool(const std::vector<Entry>&)>& done,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        std::unique_lock lock(m_mutex);
        // `done` runs with m_mutex held, and the mutex is not recursive. A predicate must
        // therefore look only at the vector it is given and not call Entries, WaitFor or Clear on
        // the same recorder.
        m_changed.wait_for(lock, timeout, [&] { return done(m_entries); });
        return m_entries;
    }
    // Counts passed to later waits start again from zero after this.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Entry> m_entries;
};

// com.ostra.helper.channel.ChannelListener as the game implements it.
class ChannelRecorder : public Recorder {
public:
    ChannelRecorder() : Recorder("com.ostra.helper.channel.ChannelListener", {"call"}) {}

    std::vector<Json> Reports() const { return Parse(Entries()); }
    // Waits for the first report that matches and returns all reports up to then.
    std::vector<Json> WaitForCount(size_t count,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        return Parse(WaitFor([count](const auto& e) { return e.size() >= count; }, timeout));
    }
    std::vector<Json> WaitForMethod(const std::string& method,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        // Parses the entries handed in rather than calling Reports(), which would lock the mutex a
        // second time. Every wake-up parses from the start again, which is fine for the few
        // reports of a test.
        return Parse(WaitFor(
            [&](const auto& entries) {
                for (const auto& r : Parse(entries)) {
                    if (r["module_call_method_data"]["method_name"] == method) {
                        return true;
                    }
                }
                return false;
            },
            timeout));
    }
    static std::vector<Json> Parse(const std::vector<Entry>& entries) {
        std::vector<Json> reports;
        for (const auto& e : entries) {
            // The first argument has to be a string holding JSON. A call without arguments throws
            // from at(), and another type throws from std::get.
            reports.push_back(Json::parse(std::get<std::string>(e.args.at(0).Raw())));
        }
        return reports;
    }
};

// The channel envelope of a call, as the game builds it.
inline std::string Envelope(int module, const std::string& method, const std::vector<Json>& params = {}) {
    Json data = {{"method_name", method}};
    // Parameters become numbered keys: {"a", 5} gives method_params0 = "a" and method_params1 = 5.
    for (size_t i = 0; i < params.size(); ++i) {
        data["method_params" + std::to_string(i)] = params[i];
    }
    return Json{{"module_name", module}, {"module_call_method_data", data}}.dump();
}

inline std::string MethodOf(const Json& report) {
    return report["module_call_method_data"]["method_name"].get<std::string>();
}
inline Json ParamsOf(const Json& report) {
    Json params = Json::array();
    const Json& data = report["module_call_method_data"];
    // The reverse of Envelope. Reading stops at the first absent number, so a report with
    // method_params0 and method_params2 yields one parameter.
    for (size_t i = 0; data.contains("method_params" + std::to_string(i)); ++i) {
        params.push_back(data["method_params" + std::to_string(i)]);
    }
    return params;
}

// A host installed on a temporary data directory with a device.json, reached the
// way the game reaches it: through the Java bridge.
class InstalledHost {
public:
    explicit InstalledHost(const Json& profile = Json::object(), double timeScale = 0.002,
                           std::shared_ptr<DeviceHost::AdOverlay> overlay = nullptr) {
        // An empty profile, the default, leaves the directory without a device.json. The file has
        // to be written before Install is given the directory.
        if (!profile.empty()) {
            WriteText(m_dir.path() / "device.json", profile.dump(2));
        }
        DeviceHost::HostOptions options;
        options.timeScale = timeScale;
        options.overlay = std::move(overlay);
        m_host = &DeviceHost::Install(m_dir.path(), options);
        m_helper = Engine::JavaClass("com.ostra.helper.channel.HostChannelHelper")
                       .CallStatic<Engine::JavaObject>("getInstance", Engine::Java::CurrentActivity());
        m_helper.Call("setChannel", Engine::JavaObject(listener));
    }
    // The channel is cleared while the host is still installed. Members are destroyed after this
    // body, so the directory and the listener still exist during Uninstall.
    ~InstalledHost() {
        DeviceHost::HostChannelHelper::Shared()->ClearChannel();
        DeviceHost::Uninstall();
    }

    std::string Call(int module, const std::string& method, const std::vector<Json>& params = {}) const {
        return m_helper.Call<std::string>("onHostCall", Envelope(module, method, params));
    }
    DeviceHost::Host& host() const { return *m_host; }
    const std::filesystem::path& dir() const { return m_dir.path(); }

    std::shared_ptr<ChannelRecorder> listener = std::make_shared<ChannelRecorder>();

private:
    TempDir m_dir;
    DeviceHost::Host* m_host = nullptr;
    Engine::JavaObject m_helper;
};

}  // namespace DeviceTest
