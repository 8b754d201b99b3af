#pragma once

#include <mutex>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/FindObjects.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/OrlinFramework/SingletonResets.hpp"
#include "game/OrlinFramework/TypeName.hpp"

namespace OrlinFramework {

// How long a scene-object singleton lives: for the process (managers), or with the scene
// that brought it (the main screen's controllers, whose bars and views belong to that
// scene and must go with it on a re-login).
enum class SingletonScope { Process, Scene };

// Base of the game's scene-object singletons (managers that live on a scene object and
// take part in the frame: UIManager, LogWriteManager, ...). T derives from
// MonoSingleton<T>.
//
// Instance() hands out the one component of type T: the one a loaded scene brought,
// else a new object "(singleton) <full type name>" carrying it. Either way its object
// is kept across scene loads. Once the instance has been destroyed, Instance() is
// nullptr for the rest of the process.
//
// A second T that comes to life while the instance exists (a scene that carries one,
// loaded again on re-login) is a duplicate: it is disabled and removed at once, before
// its OnEnable, so it never runs next to the instance and its destruction does not end
// the singleton. Subclasses put their start-up into OnSingletonAwake and their
// teardown into OnSingletonDestory, which run for the instance only.
//
// With SingletonScope::Scene the instance is only ever one that a loaded scene brought:
// Instance() never makes one (nullptr while no loaded scene carries one), its object is
// not kept across scene loads, and once it is destroyed with its scene the next scene's
// component becomes the instance.
template <class T, SingletonScope Scope = SingletonScope::Process>
class MonoSingleton : public Engine::Behaviour {
public:
    static T* Instance() {
        State& s = Statics();
        if (s.applicationIsQuitting) {
            return nullptr;
        }
        std::scoped_lock guard(s.lock);
        if (!s.instance) {
            for (T* found : Engine::FindObjectsOfType<T>()) {
                if (!found->IsBeingDestroyed() && !static_cast<MonoSingleton&>(*found).m_duplicate) {
                    Adopt(found);
                    break;
                }
            }
        }
        if (!s.instance && !s.applicationIsQuitting && Scope == SingletonScope::Process) {
            Engine::SceneObject* object = Engine::SceneObject::Create("(singleton) " + FullTypeName<T>());
            Adopt(object->AddComponent<T>());
        }
        return s.instance.Get();
    }

    // The instance if there is one now; never creates one (for teardown paths).
    static T* Existing() {
        State& s = Statics();
        return s.applicationIsQuitting ? nullptr : s.instance.Get();
    }

protected:
    MonoSingleton() = default;

    // Start-up of the instance, in its Awake (duplicates never get here).
    virtual void OnSingletonAwake() {}
    // Called when the instance is destroyed; empty by default.
    virtual void OnSingletonDestory() {}

    void Awake() final {
        State& s = Statics();
        std::scoped_lock guard(s.lock);
        T* self = static_cast<T*>(this);
        if (s.applicationIsQuitting || (s.instance && s.instance.Get() != self)) {
            RemoveDuplicate(s);
            return;
        }
        Adopt(self);
        OnSingletonAwake();
    }

    void OnDestroy() final {
        if (!m_isInstance) {
            return;
        }
        m_isInstance = false;
        State& s = Statics();
        s.applicationIsQuitting = Scope == SingletonScope::Process;
        s.instance.Reset();
        OnSingletonDestory();
    }

private:
    struct State {
        std::recursive_mutex lock;  // creation may re-enter through the new component's Awake
        Engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };

    static State& Statics() {
        static State* state = [] {
            auto* created = new State();  // lives for the process, like the type
            SingletonResets::Add([created] {
                created->instance.Reset();
                created->applicationIsQuitting = false;
            });
            return created;
        }();
        return *state;
    }

    // Makes `component` the instance and, for the process scope, keeps its object across
    // scene loads.
    static void Adopt(T* component) {
        State& s = Statics();
        s.instance = component;
        static_cast<MonoSingleton&>(*component).m_isInstance = true;
        if constexpr (Scope == SingletonScope::Process) {
            Engine::DontDestroyOnLoad(component->sceneObject());
        }
    }

    void RemoveDuplicate(const State& s) {
        m_duplicate = true;
        const T* kept = s.instance.Get();
        Engine::Log::Warning("A second " + FullTypeName<T>() + " on '" + sceneObject()->name() +
                             "' was removed: " +
                             (kept ? "the singleton lives on '" + kept->sceneObject()->name() + "'"
                                   : std::string("the singleton was already destroyed")));
        SetEnabled(false);
        Engine::Destroy(this);
    }

    bool m_isInstance = false;
    bool m_duplicate = false;
};

}  // namespace OrlinFramework
