#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// What a weak handle watches: cleared once the object it belongs to is gone.
struct ObjectLife {
    bool alive = true;
};

// Base of everything that lives in the scene graph (scene objects and components).
// It gives each one a process-unique id and a life handle that Ref<T> watches, so
// code can hold on to scene things across frames without owning them.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t InstanceId() const { return m_instanceId; }

    // The shared flag a Ref<T> holds; created on first use.
    const std::shared_ptr<ObjectLife>& Life() const;

private:
    uint64_t m_instanceId;
    mutable std::shared_ptr<ObjectLife> m_life;
};

}  // namespace Engine
