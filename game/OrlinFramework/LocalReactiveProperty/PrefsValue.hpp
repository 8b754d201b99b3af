#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.hpp"
#include "engine/core/TimeSpan.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/OrlinFramework/LocalReactiveProperty/TickText.hpp"

namespace OrlinFramework::LocalReactiveProperty {

// How a value of type T is kept in the key-value store. Absent keys read as the
// default; a bool is an integer, 1 for true and 0 for false, and reads true only
// when the integer is exactly 1; date-times and time spans are tick counts as text
// (TickText.hpp).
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

// The ticks as they stand, of unspecified kind: the store keeps no time zone.
template <>
struct PrefsValue<Engine::DateTime> {
    static Engine::DateTime Read(const std::string& key, const Engine::DateTime& defaultValue) {
        return Engine::PlayerPrefs::HasKey(key) ? Engine::DateTime(ReadDateTimeTicks(key)) : defaultValue;
    }
    static void Write(const std::string& key, const Engine::DateTime& value) {
        WriteTicks(key, value.Ticks());
    }
};

template <>
struct PrefsValue<Engine::TimeSpan> {
    static Engine::TimeSpan Read(const std::string& key, const Engine::TimeSpan& defaultValue) {
        return Engine::PlayerPrefs::HasKey(key) ? Engine::TimeSpan(ReadTicks(key)) : defaultValue;
    }
    static void Write(const std::string& key, const Engine::TimeSpan& value) {
        WriteTicks(key, value.Ticks());
    }
};

}  // namespace OrlinFramework::LocalReactiveProperty
