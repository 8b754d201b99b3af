#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace Tavi::Sdk {

// A queue filled by the native side's threads and emptied on the main thread.
template <class T>
class LockedQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
    }
    std::optional<T> TryDequeue() {
        std::lock_guard lock(m_mutex);
        if (m_items.empty()) {
            return std::nullopt;
        }
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }
    size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_items.size();
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_items.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_items;
};

}  // namespace Tavi::Sdk
