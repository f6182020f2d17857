#include "engine/prefs/PlayerPrefs.h"

#include <pthread.h>
#include <unistd.h>
#include <charconv>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace sq {

namespace {

using prefs::Value;

// Changes taken from the values for one commit: copies, so the values stay free to change
// while the writer thread works.
struct Batch {
    uint64_t id = 0;
    bool deleteAll = false;
    std::map<std::string, std::optional<Value>, std::less<>> changes;  // none: delete the key
};

struct State {
    std::mutex mutex;  // everything below but `file`
    std::string path;  // empty while no store is open
    prefs::ValueMap values;
    prefs::RawMap unreadable;
    std::set<std::string, std::less<>> changed;  // keys set or deleted since the last save
    bool deleteAll = false;                      // DeleteAll() since the last save
    bool warnedClosed = false;
    bool readOnly = false;
    PlayerPrefs::WriteStats stats;

    // The writer thread: one batch waits at most (later changes join it), one runs.
    std::optional<Batch> queued;
    bool running = false;
    uint64_t nextId = 1, doneId = 0;
    std::map<uint64_t, bool> results;  // of recent batches, for Save()
    // Pointers: a forked child makes fresh ones (a condition variable copied mid-wait by fork
    // is unusable) and leaves the parent's alone.
    std::condition_variable* wake = new std::condition_variable;
    std::condition_variable* done = new std::condition_variable;
    // The writer of this process: a forked child has none (only the forking thread lives
    // on), so it starts its own and leaves the parent's handle alone.
    std::thread* writer = nullptr;
    pid_t writerPid = 0;
    bool stop = false;

    std::mutex fileMutex;  // the file, used by the writer and by Open/Close
    prefs::PrefsFile file;

    ~State() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake->notify_all();
        if (writer && writerPid == getpid()) {
            writer->join();
            delete writer;
        }
    }
};

State& S() {
    static State state;
    // A fork never catches the values' lock half-held: the child gets a consistent store.
    static const bool atFork = [] {
        pthread_atfork([] { state.mutex.lock(); }, [] { state.mutex.unlock(); },
                       [] {
                           // Only the forking thread lives on in the child: no writer, no commit.
                           state.wake = new std::condition_variable;
                           state.done = new std::condition_variable;
                           state.writer = nullptr;
                           state.writerPid = 0;
                           state.running = false;
                           state.mutex.unlock();
                       });
        return true;
    }();
    (void)atFork;
    return state;
}

// Holds the lock and collects log lines, written after unlocking: a log listener may call
// back into PlayerPrefs.
class Locked {
public:
    Locked() : lock_(S().mutex) {}
    ~Locked() {
        if (lock_.owns_lock()) lock_.unlock();
        for (auto& [type, text] : lines_)
            Debug::Write(type, text);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    State* operator->() { return &S(); }
    std::unique_lock<std::mutex>& lock() { return lock_; }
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
    if (auto raw = s->unreadable.find(key); raw != s->unreadable.end()) s->unreadable.erase(raw);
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

// In a forked child the parent's writer is not there: a commit it had running is the
void WriterLoop();

// parent's, and what is queued goes to the child's own writer.
void AdoptAfterFork(Locked& s) {
    if (s->writer || !s->queued) return;
    s->writer = new std::thread(WriterLoop);
    s->writerPid = getpid();
}

void WaitIdle(Locked& s) {
    AdoptAfterFork(s);
    s->done->wait(s.lock(), [&] { return !s->queued && !s->running; });
}

// Moves the pending changes into the queued batch (merging with one not yet started).
uint64_t Submit(Locked& s) {
    if (!s->queued) {
        s->queued.emplace();
        s->queued->id = s->nextId++;
    }
    Batch& b = *s->queued;
    if (s->deleteAll) {
        b.deleteAll = true;
        b.changes.clear();
    }
    for (const std::string& key : s->changed) {
        auto it = s->values.find(key);
        b.changes.insert_or_assign(key,
                                   it == s->values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    s->changed.clear();
    s->deleteAll = false;
    return b.id;
}

// A failed batch's keys are pending again; a key changed since keeps its newer change.
void Requeue(State& s, const Batch& b) {
    if (b.deleteAll) s.deleteAll = true;
    for (const auto& [key, value] : b.changes)
        s.changed.emplace(key);
}

// Damage the open-time check could not see (a page whose fault only a write brings out) is
// found right after the commit that revealed it: the file is moved aside and written afresh
// from the values in memory, which are the truth. Runs on the writer thread.
void RebuildIfDamaged(State& st, const std::string& path) {
    std::string why;
    {
        std::lock_guard fileLock(st.fileMutex);
        if (st.file.Verify(why)) return;
    }
    prefs::ValueMap snapshot;
    {
        std::lock_guard lock(st.mutex);
        snapshot = st.values;
    }
    std::lock_guard fileLock(st.fileMutex);
    st.file.Close();
    std::string error;
    const std::string aside = prefs::MoveAside(path, error);
    prefs::ValueMap ignored;
    prefs::RawMap ignoredRaw;
    std::vector<std::string> warnings;
    std::vector<prefs::Change> changes;
    for (const auto& [key, value] : snapshot)
        changes.push_back({&key, &value});
    const bool rebuilt =
        !aside.empty() &&
        st.file.Open(path, false, ignored, ignoredRaw, warnings, error) == prefs::OpenResult::Ok &&
        st.file.Commit(true, changes, error);
    if (rebuilt)
        Debug::LogError("PlayerPrefs: " + path + " was found damaged after a save (" + why +
                        "); moved it to " + aside + " and wrote every value afresh.");
    else
        Debug::LogError("PlayerPrefs: " + path + " was found damaged after a save (" + why +
                        ") and could not be written afresh: " + error +
                        ". Values stay in memory; move the file away and start again.");
}

void WriterLoop() {
    State& st = S();
    std::unique_lock lock(st.mutex);
    for (;;) {
        st.wake->wait(lock, [&] { return st.stop || st.queued; });
        if (!st.queued) return;
        Batch batch = std::move(*st.queued);
        st.queued.reset();
        st.running = true;
        const std::string path = st.path;
        lock.unlock();

        std::vector<prefs::Change> changes;
        changes.reserve(batch.changes.size());
        for (const auto& [key, value] : batch.changes)
            changes.push_back({&key, value ? &*value : nullptr});
        std::string error;
        bool ok;
        {
            std::lock_guard fileLock(st.fileMutex);
            ok = st.file.Commit(batch.deleteAll, changes, error);
        }
        if (ok) RebuildIfDamaged(st, path);
        if (!ok)
            Debug::LogError("PlayerPrefs: saving " + path + " failed: " + error +
                            ". The changes stay pending for the next save; free some storage space or "
                            "check that the file is writable.");

        lock.lock();
        st.running = false;
        st.doneId = batch.id;
        st.results[batch.id] = ok;
        while (st.results.size() > 64)
            st.results.erase(st.results.begin());
        if (ok) {
            ++st.stats.succeeded;
        } else {
            ++st.stats.failed;
            st.stats.lastError = error;
            Requeue(st, batch);
        }
        st.done->notify_all();
    }
}

// False (logged once per open) when there is no store to write to.
bool CanWrite(Locked& s) {
    if (!s->path.empty() && !s->readOnly) return true;
    if (!s->warnedClosed)
        s.Log(LogType::Error, s->readOnly
                                  ? "PlayerPrefs: the store " + s->path +
                                        " was opened read-only; the changes stay in memory only"
                                  : "PlayerPrefs: a save with no open store keeps the changes in memory "
                                    "only; call PlayerPrefs::Open(path) at start-up");
    s->warnedClosed = true;
    return false;
}

uint64_t SubmitToWriter(Locked& s) {
    AdoptAfterFork(s);
    if (!s->writer) {
        s->writer = new std::thread(WriterLoop);
        s->writerPid = getpid();
    }
    const uint64_t id = Submit(s);
    s->wake->notify_all();
    return id;
}

void CloseLocked(Locked& s) {
    WaitIdle(s);
    {
        std::lock_guard fileLock(s->fileMutex);
        s->file.Close();
    }
    s->path.clear();
    s->values.clear();
    s->unreadable.clear();
    s->changed.clear();
    s->deleteAll = false;
    s->readOnly = false;
    s->stats = {};
}

bool OpenStore(const std::string& path, bool readOnly) {
    Locked s;
    if (!s->path.empty() && (s->deleteAll || !s->changed.empty()))
        s.Log(LogType::Warning, "PlayerPrefs: Open(" + path + ") dropped the unsaved changes of " + s->path +
                                    "; call Save() before reopening to keep them");
    CloseLocked(s);
    s->warnedClosed = false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!readOnly && !parent.empty()) std::filesystem::create_directories(parent, ec);

    std::lock_guard fileLock(s->fileMutex);
    auto openFile = [&](std::string& error) {
        std::vector<std::string> warnings;
        prefs::OpenResult result = s->file.Open(path, readOnly, s->values, s->unreadable, warnings, error);
        for (auto& w : warnings)
            s.Log(LogType::Warning, "PlayerPrefs: " + path + ": " + w);
        return result;
    };
    std::string error;
    prefs::OpenResult result = openFile(error);
    prefs::ValueMap salvaged;
    if (result == prefs::OpenResult::NotAStore && !readOnly) {
        std::string why = error, moveError;
        const size_t kept = prefs::Salvage(path, salvaged);
        std::string aside = prefs::MoveAside(path, moveError);
        if (aside.empty()) {
            s.Log(LogType::Error, "PlayerPrefs: " + path + " is not a preference store (" + why + ") and " +
                                      moveError + ". Values stay in memory only; delete or move the file.");
            return false;
        }
        s.Log(LogType::Error,
              "PlayerPrefs: " + path + " is not a preference store (" + why + "); moved it to " + aside +
                  " and started a fresh store" +
                  (kept ? " with the " + std::to_string(kept) + " values that could still be read" : "") +
                  ". To recover more, inspect that file.");
        result = openFile(error);
    }
    if (result == prefs::OpenResult::Ok && !salvaged.empty()) {
        // The fresh store starts with what the damaged one still held, on disk at once.
        std::vector<prefs::Change> changes;
        for (auto& [key, value] : salvaged) {
            auto [it, added] = s->values.insert_or_assign(key, std::move(value));
            changes.push_back({&it->first, &it->second});
        }
        std::string commitError;
        if (!s->file.Commit(false, changes, commitError)) {
            for (const prefs::Change& c : changes)
                s->changed.insert(*c.key);
            s.Log(LogType::Error, "PlayerPrefs: " + path +
                                      ": the values read from the damaged store could not be "
                                      "written yet (" +
                                      commitError + "); the next save writes them");
        }
    }
    if (result != prefs::OpenResult::Ok) {
        s.Log(LogType::Error, "PlayerPrefs: cannot open " + path + (readOnly ? " to read it" : "") + ": " +
                                  error +
                                  (readOnly ? "."
                                            : ". Check that the data folder and the file are writable; "
                                              "values stay in memory only."));
        s->values.clear();
        s->unreadable.clear();
        return false;
    }
    s->path = path;
    s->readOnly = readOnly;
    return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    return OpenStore(path, false);
}

bool PlayerPrefs::OpenReadOnly(const std::string& path) {
    return OpenStore(path, true);
}

void PlayerPrefs::Close() {
    Locked s;
    CloseLocked(s);
}

bool PlayerPrefs::IsOpen() {
    Locked s;
    return !s->path.empty();
}

std::string PlayerPrefs::Path() {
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
void PlayerPrefs::TakeString(std::string_view key, std::string&& value) {
    Set(key, std::move(value));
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
    if (auto raw = s->unreadable.find(key); raw != s->unreadable.end()) {
        s->unreadable.erase(raw);
        s->changed.emplace(key);
    }
    auto it = s->values.find(key);
    if (it == s->values.end()) return;
    s->values.erase(it);
    s->changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Locked s;
    s->values.clear();
    s->unreadable.clear();
    s->changed.clear();
    s->deleteAll = true;
}

std::vector<std::string> PlayerPrefs::KeysWithPrefix(std::string_view prefix) {
    Locked s;
    std::vector<std::string> keys;
    for (auto it = s->values.lower_bound(prefix); it != s->values.end() && it->first.starts_with(prefix);
         ++it)
        keys.push_back(it->first);
    return keys;
}

std::optional<std::string> PlayerPrefs::NonStringValue(std::string_view key) {
    Locked s;
    if (auto raw = s->unreadable.find(key); raw != s->unreadable.end()) return raw->second;
    auto it = s->values.find(key);
    if (it == s->values.end()) return std::nullopt;
    char text[32];
    if (const auto* i = std::get_if<int32_t>(&it->second))
        return std::string(text, std::to_chars(text, text + sizeof text, *i).ptr);
    if (const auto* f = std::get_if<float>(&it->second))
        return std::string(text, std::to_chars(text, text + sizeof text, *f).ptr);
    return std::nullopt;
}

bool PlayerPrefs::Save() {
    Locked s;
    if (!s->deleteAll && s->changed.empty()) {
        WaitIdle(s);  // a commit in flight counts: it may fail and leave its changes pending
        return !s->deleteAll && s->changed.empty();
    }
    if (!CanWrite(s)) return false;
    const uint64_t id = SubmitToWriter(s);
    s->done->wait(s.lock(), [&] { return s->doneId >= id; });
    auto it = s->results.find(id);
    return it != s->results.end() && it->second;
}

void PlayerPrefs::SaveInBackground() {
    Locked s;
    if (!s->deleteAll && s->changed.empty()) return;
    if (!CanWrite(s)) return;
    SubmitToWriter(s);
}

void PlayerPrefs::WaitForWrites() {
    Locked s;
    WaitIdle(s);
}

bool PlayerPrefs::IsDirty() {
    Locked s;
    return s->deleteAll || !s->changed.empty() || s->queued || s->running;
}

PlayerPrefs::WriteStats PlayerPrefs::Writes() {
    Locked s;
    return s->stats;
}

}  // namespace sq
