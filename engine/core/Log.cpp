/*
 * Prints a log message to the console when that is enabled, then hands it to two listener lists.
 * The level helpers funnel into Write, which calls threaded listeners on the logging thread and
 * main-thread listeners either directly or through MainThread::Post. Both lists, the console
 * switch and the console lock sit in one process-wide state built on first use.
 */
#include "engine/core/Log.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/MainThread.hpp"

namespace Engine {
namespace {
// Each listener sits behind its own shared_ptr, which gives it an identity to remove by, since two
// std::function values cannot be compared.
struct ListenerList {
    std::mutex mutex;
    std::vector<std::shared_ptr<Log::Listener>> listeners;

    Connection Add(Log::Listener fn) {
        auto entry = std::make_shared<Log::Listener>(std::move(fn));
        {
            std::lock_guard lock(mutex);
            listeners.push_back(entry);
        }
        std::weak_ptr<Log::Listener> weak = entry;
        // The raw this stays valid because both lists belong to the never-destroyed LogState.
        // Because e is declared before the lock, a listener whose last owner is e is destroyed
        // after the mutex is released.
        return Connection([this, weak] {
            auto e = weak.lock();
            if (!e) {
                return;
            }
            std::lock_guard lock(mutex);
            std::erase(listeners, e);
        });
    }
    // Copies the list so that callbacks run without the mutex and may add or remove listeners. One
    // removed after the copy can still receive the current message.
    std::vector<std::shared_ptr<Log::Listener>> Snapshot() {
        std::lock_guard lock(mutex);
        return listeners;
    }
};

struct LogState {
    ListenerList mainListeners;
    ListenerList threadedListeners;
    std::mutex consoleMutex;
    std::atomic<bool> console{true};
    LogState() {
        const char* quiet = std::getenv("MQ_LOG_QUIET");
        if (quiet && quiet[0] == '1') {
            console = false;
        }
    }
};
LogState& State() {
    static LogState* state = new LogState();  // never destroyed: threads may log during exit
    return *state;
}

// A listener that logs from inside its callback would otherwise recurse without end.
constexpr int kMaxNestedDelivery = 4;
// Counted per thread and shared by both lists.
thread_local int t_deliveryDepth = 0;

// A listener that logs on every call enters at depths 0, 1, 2 and 3, and the next nested delivery
// is dropped at depth 4.
void Deliver(ListenerList& list, const LogMessage& message) {
    if (t_deliveryDepth >= kMaxNestedDelivery) {
        return;  // the message still reached the console
    }
    ++t_deliveryDepth;
    struct Leave {
        ~Leave() { --t_deliveryDepth; }
    } leave;
    for (const auto& listener : list.Snapshot()) {
        try {
            (*listener)(message);
        } catch (...) {
            // A listener that throws must not take the log down; there is nowhere to report it.
        }
    }
}
}  // namespace

const char* Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    LogState& s = State();
    LogMessage entry{type, message, stackTrace};
    if (s.console.load()) {
        // Released before delivery, since a listener may call Write again and std::mutex is not
        // recursive.
        std::lock_guard lock(s.consoleMutex);
        FILE* out = (type == LogType::Log) ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", TypeName(type), message.c_str());
        std::fflush(out);
    }
    Deliver(s.threadedListeners, entry);
    if (MainThread::IsMainThread()) {
        Deliver(s.mainListeners, entry);
    } else {
        // Captures a copy of the entry, because the caller's strings may be gone when the main
        // thread runs this.
        MainThread::Post([entry] { Deliver(State().mainListeners, entry); });
    }
}

void Log::Info(const std::string& message) {
    Write(LogType::Log, message);
}
void Log::Warning(const std::string& message) {
    Write(LogType::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(LogType::Error, message);
}
void Log::Exception(const std::exception& error) {
    Write(LogType::Exception, error.what());
}
void Log::Exception(std::exception_ptr error) {
    if (!error) {
        return;
    }
    // Rethrowing is how the type behind an exception_ptr is recovered.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Write(LogType::Exception, e.what());
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

Connection Log::AddListener(Listener listener) {
    return State().mainListeners.Add(std::move(listener));
}
Connection Log::AddThreadedListener(Listener listener) {
    return State().threadedListeners.Add(std::move(listener));
}
void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

}  // namespace Engine
