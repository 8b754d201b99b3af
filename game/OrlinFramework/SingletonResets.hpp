#pragma once

#include <functional>

namespace OrlinFramework {

// Every scene-object singleton type enters a function here that forgets its instance
// and its "destroyed" mark. The game never calls it (singletons live for the process);
// test fixtures do, after they have destroyed the scenes, so that each test starts
// without instances.
class SingletonResets {
public:
    static void Add(std::function<void()> reset);
    static void ResetAllForTests();
};

}  // namespace OrlinFramework
