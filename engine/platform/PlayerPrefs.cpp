/*
 * Keeps one process-wide preferences store and forwards the static PlayerPrefs calls to it. Each
 * call takes the same mutex, then reaches the store through OpenStore, which throws when none is
 * open. Open therefore has to come first; only Close and IsOpen also work without a store.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/PlayerPrefsStore.hpp"

namespace Engine {
namespace {
// The mutex guards the pointer as well as the store behind it, since Open and Close can destroy
// the store.
struct State {
    std::mutex mutex;
    std::unique_ptr<PlayerPrefsStore> store;
};
State& TheState() {
    static State state;
    return state;
}

// Call with s.mutex held, and drop the reference before unlocking.
PlayerPrefsStore& OpenStore(State& s) {
    if (!s.store) {
        throw PlayerPrefsError(PlayerPrefsError::Kind::Unavailable,
                               "PlayerPrefs is not open: call PlayerPrefs::Open(dataDir) first");
    }
    return *s.store;
}

// The result is copied out while the lock is held. Types are not converted: after SetInt("a", 1),
// GetFloat("a", 0.5f) returns 0.5, the same as for a missing key.
template <class T>
T GetTyped(const std::string& key, const T& defaultValue) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    const PlayerPrefsStore::Value* value = OpenStore(s).Find(key);
    if (!value) {
        return defaultValue;
    }
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : defaultValue;
}

void SetValue(const std::string& key, PlayerPrefsStore::Value value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    OpenStore(s).Set(key, value);
}
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // If opening the new store then throws, none is left open and IsOpen() returns false.
    s.store.reset();  // release the old file first: it may be the same one
    s.store = std::make_unique<PlayerPrefsStore>(dataDir);
}

void PlayerPrefs::Close() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.store.reset();
}

bool PlayerPrefs::IsOpen() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.store != nullptr;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return GetTyped<int32_t>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    SetValue(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // Checked before the lock, so NaN is refused even when no store is open. Infinities pass this
    // test.
    if (std::isnan(value)) {
        throw std::invalid_argument("PlayerPrefs::SetFloat: NaN cannot be stored under '" + key + "'");
    }
    SetValue(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

// True for a value of any type, so a getter of another type can still return its default.
bool PlayerPrefs::HasKey(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return OpenStore(s).Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    OpenStore(s).Delete(key);
}

void PlayerPrefs::DeleteAll() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    OpenStore(s).DeleteAll();
}

// Writes nothing here; the call only throws if no store is open.
void PlayerPrefs::Save() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    OpenStore(s);
}

// Returned by value, so the path stays valid after Close.
std::filesystem::path PlayerPrefs::FilePath() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return OpenStore(s).Path();
}

uint64_t PlayerPrefs::CommitCount() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return OpenStore(s).Commits();
}

}  // namespace Engine
