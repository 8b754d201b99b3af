#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/PlayerPrefs.hpp"

namespace OrlinFramework::LocalReactiveProperty {

// How a value of type T is kept in the key-value store. Absent keys read as the
// default; a bool is an integer, 1 for true and 0 for false, and reads true only
// when the integer is exactly 1.
template <class T>
struct PrefsValue;

template <>
struct PrefsValue<bool> {
    static bool Read(const std::string& key, bool defaultValue) {
        return Engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    static void Write(const std::string& key, bool value) { Engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }
};

template <>
struct PrefsValue<int32_t> {
    static int32_t Read(const std::string& key, int32_t defaultValue) {
        return Engine::PlayerPrefs::GetInt(key, defaultValue);
    }
    static void Write(const std::string& key, int32_t value) { Engine::PlayerPrefs::SetInt(key, value); }
};

template <>
struct PrefsValue<float> {
    static float Read(const std::string& key, float defaultValue) {
        return Engine::PlayerPrefs::GetFloat(key, defaultValue);
    }
    static void Write(const std::string& key, float value) { Engine::PlayerPrefs::SetFloat(key, value); }
};

template <>
struct PrefsValue<std::string> {
    static std::string Read(const std::string& key, const std::string& defaultValue) {
        return Engine::PlayerPrefs::GetString(key, defaultValue);
    }
    static void Write(const std::string& key, const std::string& value) {
        Engine::PlayerPrefs::SetString(key, value);
    }
};

}  // namespace OrlinFramework::LocalReactiveProperty
