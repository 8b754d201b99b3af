#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/scene/Object.hpp"

namespace Engine {

[[noreturn]] void ThrowEmptyRef();

// A weak handle to a scene object or component: it never owns, and reads as empty
// once the thing it points to has been destroyed. Hold scene things across awaits
// and frames through a Ref, never through a raw pointer. Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Ref(T* object)          // NOLINT: implicit like a pointer
        : m_life(object ? object->Life() : nullptr), m_ptr(object) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)  // NOLINT: implicit upcast like a pointer
        : Ref(other.Get()) {}

    T* Get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
    // Dereferencing an empty handle is a bug in the caller: it throws instead of
    // touching freed memory. Check the handle (or Get()) first.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True once the referenced thing is gone (false for a handle that never had one).
    bool IsDestroyed() const { return m_life && !m_life->alive; }
    void Reset() {
        m_life.reset();
        m_ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) {
            ThrowEmptyRef();
        }
        return p;
    }
    std::shared_ptr<ObjectLife> m_life;
    T* m_ptr = nullptr;
};

}  // namespace Engine
