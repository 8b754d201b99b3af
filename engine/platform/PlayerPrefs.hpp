#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefsError.hpp"

namespace Engine {

// The engine's key-value store: int, float and string values by string key, kept
// in <data dir>/prefs.db. Values are loaded once at Open and read from memory;
// every Set/Delete is committed to the file before it returns, so a process that is
// killed afterwards still has it at the next start. Writing a value equal to the
// stored one writes nothing.
//
// A key has one type at a time: Set of another type replaces the value and its
// type, and a Get of a type other than the stored one returns the default.
// Failures throw PlayerPrefsError (see there); a failed write changes nothing.
// Thread-safe, although the game uses it from the main thread only.
class PlayerPrefs {
public:
    // Opens the store of a data directory (created if needed), closing one that is
    // open. A damaged file is moved aside and reported as PlayerPrefsError Damaged.
    static void Open(const std::filesystem::path& dataDir);
    static void Close();
    static bool IsOpen();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int32_t value);
    // NaN cannot be stored (SQLite has no NaN) and throws std::invalid_argument.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write is already committed when it returns, so there is nothing left to
    // flush; Save marks the point where callers expect the data to be safe and
    // reports a store that is not open.
    static void Save();

    // The file in use, and the number of commits since Open (for tests and tools).
    static std::filesystem::path FilePath();
    static uint64_t CommitCount();
};

}  // namespace Engine
