/*
 * Keeps one process-wide list of reset functions behind a mutex, appends to it on registration and
 * calls the entries in that order on request.
 */
#include "game/OrlinFramework/SingletonResets.hpp"

#include <mutex>
#include <vector>

namespace OrlinFramework {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::function<void()>> resets;
};

// Built on the first call, so registration also works during static initialisation.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

void SingletonResets::Add(std::function<void()> reset) {
    Registry& r = State();
    std::scoped_lock guard(r.lock);
    r.resets.push_back(std::move(reset));
}

void SingletonResets::ResetAllForTests() {
    std::vector<std::function<void()>> resets;
    {
        Registry& r = State();
        std::scoped_lock guard(r.lock);
        // A copy, so that a reset may call Add without locking the mutex twice.
        resets = r.resets;
    }
    for (const auto& reset : resets) {
        reset();
    }
}

}  // namespace OrlinFramework
