#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "game/Tavi/Sdk/LockedQueue.hpp"
#include "game/Tavi/Sdk/MessageCallBackSession.hpp"

namespace Tavi::Sdk {

using MessageCallback = std::function<void(const std::shared_ptr<MessageCallBackSession>&)>;

// The callbacks waiting for the next support answer. Every callback added before an
// answer is delivered gets that answer; then the list is empty again.
class MessageCallDelegate {
public:
    void Add(MessageCallback callback);
    bool IsSet() const;
    // Takes every waiting callback out, so that one added while they run waits for the next answer.
    std::vector<MessageCallback> Take();
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<MessageCallback> m_callbacks;
};

// The first SDK's static support state: answers of the native side waiting for the
// main thread, and the callback waiting for them. Both live for the whole run.
struct SupportHelper {
    static inline LockedQueue<std::shared_ptr<MessageCallBackSession>> messageCallQueue;
    static inline MessageCallDelegate messageCallDelegate;
};

}  // namespace Tavi::Sdk
