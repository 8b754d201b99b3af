/*
 * Guards one list of waiting callbacks with a mutex, so adding, taking and clearing may come from
 * different threads.
 */
#include "game/Tavi/Sdk/SupportHelper.hpp"

#include <utility>

namespace Tavi::Sdk {

void MessageCallDelegate::Add(MessageCallback callback) {
    std::lock_guard lock(m_mutex);
    m_callbacks.push_back(std::move(callback));
}

bool MessageCallDelegate::IsSet() const {
    std::lock_guard lock(m_mutex);
    return !m_callbacks.empty();
}

std::vector<MessageCallback> MessageCallDelegate::Take() {
    std::lock_guard lock(m_mutex);
    // The swap happens under the lock, so no callback is handed out twice.
    return std::exchange(m_callbacks, {});
}

void MessageCallDelegate::Clear() {
    std::lock_guard lock(m_mutex);
    m_callbacks.clear();
}

}  // namespace Tavi::Sdk
