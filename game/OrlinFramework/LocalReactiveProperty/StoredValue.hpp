#pragma once

#include <string>

#include "game/OrlinFramework/LocalReactiveProperty/PrefsValue.hpp"

namespace OrlinFramework::LocalReactiveProperty {

// One key of the key-value store with its type and default, read from the store on
// every call and written on every Set (without an explicit save). A table of these
// is the list of the game's stored keys:
//     static constexpr StoredInt PassLevelCount{"PassLevelCount", 0};
//     int n = PassLevelCount();  PassLevelCount.Set(n + 1);
template <class T, class Default = T>
class StoredValue {
public:
    constexpr StoredValue(const char* key, Default defaultValue) : m_key(key), m_default(defaultValue) {}

    T operator()() const { return PrefsValue<T>::Read(m_key, T(m_default)); }
    void Set(const T& value) const { PrefsValue<T>::Write(m_key, value); }
    const char* Key() const { return m_key; }

private:
    const char* m_key;
    Default m_default;
};

using StoredBool = StoredValue<bool>;
using StoredInt = StoredValue<int32_t>;
using StoredString = StoredValue<std::string, const char*>;
using StoredDateTime = StoredValue<Engine::DateTime>;  // absent: the minimum date

}  // namespace OrlinFramework::LocalReactiveProperty
