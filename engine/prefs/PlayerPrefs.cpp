#include "engine/prefs/PlayerPrefs.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace sq {

namespace {

using prefs::Value;

struct State {
    std::mutex mutex;
    prefs::PrefsFile file;
    std::string path;  // empty while no store is open
    prefs::ValueMap values;
    std::set<std::string, std::less<>> changed;  // keys set or deleted since the last save
    bool deleteAll = false;                      // DeleteAll() since the last save
    bool warnedClosed = false;
};

State& S() {
    static State state;
    return state;
}

// Holds the lock and collects log lines, written after unlocking: a log listener may call
// back into PlayerPrefs.
class Locked {
public:
    Locked() : lock_(S().mutex) {}
    ~Locked() {
        lock_.unlock();
        for (auto& [type, text] : lines_)
            Debug::Write(type, text);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    State* operator->() { return &S(); }
    void Log(LogType type, std::string text) { lines_.emplace_back(type, std::move(text)); }

private:
    std::unique_lock<std::mutex> lock_;
    std::vector<std::pair<LogType, std::string>> lines_;
};

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))  // bitwise, so -0 replaces 0 and NaN equals itself
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

void Set(std::string_view key, Value value) {
    Locked s;
    auto it = s->values.find(key);
    if (it != s->values.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        s->values.emplace(std::string(key), std::move(value));
    }
    s->changed.emplace(key);
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    Locked s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void CloseLocked(Locked& s) {
    s->file.Close();
    s->path.clear();
    s->values.clear();
    s->changed.clear();
    s->deleteAll = false;
}

prefs::OpenResult OpenFile(Locked& s, const std::string& path, std::string& error) {
    std::vector<std::string> warnings;
    prefs::OpenResult result = s->file.Open(path, s->values, warnings, error);
    for (auto& w : warnings)
        s.Log(LogType::Warning, "PlayerPrefs: " + path + ": " + w);
    return result;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Locked s;
    if (s->file.IsOpen() && (s->deleteAll || !s->changed.empty()))
        s.Log(LogType::Warning, "PlayerPrefs: Open(" + path + ") dropped the unsaved changes of " + s->path +
                                    "; call Save() before reopening to keep them");
    CloseLocked(s);
    s->warnedClosed = false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    std::string error;
    prefs::OpenResult result = OpenFile(s, path, error);
    if (result == prefs::OpenResult::NotAStore) {
        std::string why = error, moveError;
        std::string aside = prefs::MoveAside(path, moveError);
        if (aside.empty()) {
            s.Log(LogType::Error, "PlayerPrefs: " + path + " is not a preference store (" + why + ") and " +
                                      moveError + ". Values stay in memory only; delete or move the file.");
            return false;
        }
        s.Log(LogType::Error, "PlayerPrefs: " + path + " is not a preference store (" + why +
                                  "); moved it to " + aside +
                                  " and started an empty store. To recover, inspect that file.");
        result = OpenFile(s, path, error);
    }
    if (result != prefs::OpenResult::Ok) {
        s.Log(LogType::Error, "PlayerPrefs: cannot open " + path + ": " + error +
                                  ". Check that the data folder is writable; values stay in memory only.");
        s->values.clear();
        return false;
    }
    s->path = path;
    return true;
}

void PlayerPrefs::Close() {
    Locked s;
    CloseLocked(s);
}

bool PlayerPrefs::IsOpen() {
    Locked s;
    return s->file.IsOpen();
}

const std::string& PlayerPrefs::Path() {
    Locked s;
    return s->path;
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Get(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Locked s;
    auto it = s->values.find(key);
    const std::string* v = it == s->values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Locked s;
    return s->values.find(key) != s->values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Locked s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return;
    s->values.erase(it);
    s->changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Locked s;
    s->values.clear();
    s->changed.clear();
    s->deleteAll = true;
}

bool PlayerPrefs::Save() {
    Locked s;
    if (!s->deleteAll && s->changed.empty()) return true;
    if (!s->file.IsOpen()) {
        if (!s->warnedClosed)
            s.Log(LogType::Error,
                  "PlayerPrefs: Save() with no open store keeps the changes in memory only; "
                  "call PlayerPrefs::Open(path) at start-up");
        s->warnedClosed = true;
        return false;
    }
    std::vector<prefs::Change> changes;
    changes.reserve(s->changed.size());
    for (const std::string& key : s->changed) {
        auto it = s->values.find(key);
        changes.push_back({&key, it == s->values.end() ? nullptr : &it->second});
    }
    std::string error;
    if (!s->file.Commit(s->deleteAll, changes, error)) {
        s.Log(LogType::Error,
              "PlayerPrefs: saving " + s->path + " failed: " + error +
                  ". The changes stay pending for the next Save(); check free storage space.");
        return false;
    }
    s->changed.clear();
    s->deleteAll = false;
    return true;
}

bool PlayerPrefs::IsDirty() {
    Locked s;
    return s->deleteAll || !s->changed.empty();
}

}  // namespace sq
