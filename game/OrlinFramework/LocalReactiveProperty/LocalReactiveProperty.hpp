#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/PlayerPrefs.hpp"
#include "engine/reactive/ReactiveProperty.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/PrefsValue.hpp"

namespace OrlinFramework::LocalReactiveProperty {

// A reactive value kept in the key-value store under m_Key: reads come from memory,
// and a change is written and saved at once (so a crash loses nothing) before the
// subscribers hear of it. Assigning the current value does nothing at all. Main
// thread only.
template <class T>
class LocalReactiveProperty : public Engine::IObservable<T> {
public:
    using typename Engine::IObservable<T>::Handler;
    using typename Engine::IObservable<T>::SubscribeFn;

    // Persisted: starts with the stored value, or `defaultValue` when the key is absent.
    LocalReactiveProperty(std::string key, const T& defaultValue)
        : m_Key(std::move(key)),
          m_default(defaultValue),
          m_property(PrefsValue<T>::Read(*m_Key, defaultValue)) {}
    // Not persisted.
    explicit LocalReactiveProperty(const T& initialValue = T{})
        : m_default(initialValue), m_property(initialValue) {}

    const T& Value() const { return m_property.Value(); }

    // A write the store refuses throws Engine::PlayerPrefsError and changes nothing.
    void SetValue(const T& value) {
        if (value == m_property.Value()) {
            return;
        }
        if (m_Key) {
            PrefsValue<T>::Write(*m_Key, value);
            Engine::PlayerPrefs::Save();
        }
        m_property.SetValue(value);
    }

    // The handler gets the current value at once, then every change.
    Engine::Subscription Subscribe(Handler onNext) const override {
        return m_property.Subscribe(std::move(onNext));
    }
    SubscribeFn Source() const override { return m_property.Source(); }

    // Reads the stored value again (after the store was reopened, for instance) and
    // tells the subscribers when it differs; writes nothing.
    void Reload() {
        if (m_Key) {
            m_property.SetValue(PrefsValue<T>::Read(*m_Key, m_default));
        }
    }

    const std::optional<std::string> m_Key;

private:
    const T m_default;
    Engine::ReactiveProperty<T> m_property;
};

class LocalBoolProperty : public LocalReactiveProperty<bool> {
public:
    using LocalReactiveProperty<bool>::LocalReactiveProperty;

    // The bool encoding on any key: 1 for true, 0 for false, true only when exactly 1.
    static bool GetBool(const std::string& key, bool defalutValue) {
        return PrefsValue<bool>::Read(key, defalutValue);
    }
    static void SetBool(const std::string& key, bool value) { PrefsValue<bool>::Write(key, value); }
};

class LocalIntProperty : public LocalReactiveProperty<int32_t> {
public:
    using LocalReactiveProperty<int32_t>::LocalReactiveProperty;
};

class LocalFloatProperty : public LocalReactiveProperty<float> {
public:
    using LocalReactiveProperty<float>::LocalReactiveProperty;
};

class LocalStringProperty : public LocalReactiveProperty<std::string> {
public:
    using LocalReactiveProperty<std::string>::LocalReactiveProperty;
};

}  // namespace OrlinFramework::LocalReactiveProperty
