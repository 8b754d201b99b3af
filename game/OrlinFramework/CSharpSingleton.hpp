#pragma once

namespace OrlinFramework {

// Base of the game's plain-object singletons: created with T's parameterless
// constructor on first use, kept for the whole process (never destroyed, so that
// nothing reaches a dead instance while the process ends). Creation is thread-safe.
template <class T>
class CSharpSingleton {
public:
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }

protected:
    CSharpSingleton() = default;
    ~CSharpSingleton() = default;
};

}  // namespace OrlinFramework
