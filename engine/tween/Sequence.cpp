/*
 * Builds a timeline by passing each call to the SequenceCore behind the handle. On an empty handle
 * the calls do nothing and still return the sequence, so chains keep working.
 */
#include "engine/tween/Sequence.hpp"

#include <algorithm>
#include <memory>

#include "engine/tween/detail/SequenceCore.hpp"

namespace Engine {
namespace {
detail::SequenceCore* CoreOf(const std::shared_ptr<detail::TweenCore>& core) {
    // The cast is unchecked and relies on Create, which stores a SequenceCore in the handle.
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    detail::RegisterTween(core);
    Sequence sequence;
    sequence.m_core = std::move(core);
    return sequence;
}

Sequence& Sequence::Append(Tween tween) {
    if (m_core) {
        CoreOf(m_core)->Insert(CoreOf(m_core)->End(), tween.m_core);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (m_core) {
        // A tween appended at 3 s makes a joined one start at 3 s too.
        CoreOf(m_core)->Insert(CoreOf(m_core)->LastStart(), tween.m_core);
    }
    return *this;
}

Sequence& Sequence::Insert(double at, Tween tween) {
    if (m_core) {
        CoreOf(m_core)->Insert(at, tween.m_core);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (m_core && !m_core->Started()) {
        // Negative intervals count as zero: with the end at 5 and -2 seconds given, the target
        // stays 5.
        CoreOf(m_core)->ExtendTo(CoreOf(m_core)->End() + std::max(0.0, seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (m_core) {
        CoreOf(m_core)->InsertCallback(CoreOf(m_core)->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (m_core) {
        CoreOf(m_core)->InsertCallback(at, std::move(callback));
    }
    return *this;
}

}  // namespace Engine
