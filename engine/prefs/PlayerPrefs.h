#pragma once
// The persistent key-value preference store. Values live in memory; Save() commits every
// change since the last save to an SQLite file as one transaction, so a crash at any instant
// leaves either the old or the new set of values on disk, never a mix. Every call is safe from
// any thread (one lock; Save() holds it while it writes).
#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

class PlayerPrefs {
public:
    // Opens (or creates) the store file `path` and its folder, and loads every value. A file
    // that is not a store (garbage, corrupt, another program's database) is renamed to
    // "<path>.corrupt-<UTC time>" with an error log, and an empty store starts in its place.
    // Returns false and logs why when the file cannot be opened at all (or cannot be moved
    // aside); the in-memory store then stays empty and usable, and Save() fails.
    // Unsaved changes of a store that was open are dropped.
    static bool Open(const std::string& path);
    // Saves nothing; drops the in-memory values. Call Save() first to keep them.
    static void Close();
    static bool IsOpen();
    // The open store's file; empty when none. Valid until the next Open() or Close().
    static const std::string& Path();

    // Reading a key stored with another type gives the default. Setting a key to the value it
    // already holds changes nothing. Keys are any UTF-8 text; strings may hold any bytes.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits the keys changed since the last save in one transaction (WAL, synchronous=FULL);
    // no changes, no transaction. Returns false (and keeps them pending) when the write failed
    // or no store is open.
    static bool Save();
    // True when changes are waiting for Save().
    static bool IsDirty();
};

}  // namespace sq
