#pragma once
// The SQLite file behind PlayerPrefs: opens and checks a store, loads every row, and commits a
// batch of changes as one transaction. Not thread-safe; PlayerPrefs serialises all calls.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sq::prefs {

using Value = std::variant<int32_t, float, std::string>;
using ValueMap = std::map<std::string, Value, std::less<>>;
// Rows whose type no reader takes, by key: their raw bytes.
using RawMap = std::map<std::string, std::string, std::less<>>;

// One key to write; `value` null means delete it.
struct Change {
    const std::string* key;
    const Value* value;
};

enum class OpenResult {
    Ok,
    NotAStore,  // garbage, corrupt, or a database of something else: safe to move aside
    Failed,     // could not be opened at all (permissions, a folder, locked): leave it alone
};

class PrefsFile {
public:
    PrefsFile() = default;
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;
    ~PrefsFile();

    // Opens `path` (creating an empty store if the file is missing or empty) and fills
    // `values` with its rows. Rows that cannot be read go to `unreadable` as raw bytes and are
    // described in `warnings`. A file the process may not write is Failed: saves would fail.
    // Read-only: an existing file is only read (nothing is created, changed or checkpointed).
    OpenResult Open(const std::string& path, bool readOnly, ValueMap& values, RawMap& unreadable,
                    std::vector<std::string>& warnings, std::string& error);
    // One transaction: optionally deletes every row first, then applies `changes`.
    // On failure nothing is written.
    bool Commit(bool deleteAllFirst, const std::vector<Change>& changes, std::string& error);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The full integrity check of the open file; false with the finding in `error`.
    bool Verify(std::string& error);

private:
    OpenResult Prepare(bool readOnly, std::string& error);
    OpenResult Load(ValueMap& values, RawMap& unreadable, std::vector<std::string>& warnings,
                    std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Write(const Change& change, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

// Reads what rows it can from a damaged store of ours (opened as an immutable file, so
// nothing is written), for a fresh store to start with; returns how many. Nothing from a file
// that is not ours.
size_t Salvage(const std::string& path, ValueMap& values);

// Renames a file that is not a store (and its WAL) to "<path>.corrupt-<UTC time>" so a fresh
// store can start; returns the new name, or empty with `error` set.
std::string MoveAside(const std::string& path, std::string& error);

}  // namespace sq::prefs
