#pragma once
// The persistent key-value preference store. Values live in memory; a save commits every
// change since the last save to an SQLite file as one transaction, so a crash at any instant
// leaves either the old or the new set of values on disk, never a mix. Every call is safe from
// any thread (one lock for the values; commits hold only the file's own lock).
//
// Saves: Save() commits and waits; SaveInBackground() hands the changes to the store's writer
// thread and returns at once, so a frame never waits for the disk. Commits run in the order
// they were asked for; WaitForWrites() (and Close()) wait for the ones in flight.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class PlayerPrefs {
public:
    // Opens (or creates) the store file `path` and its folder, and loads every value. A file
    // that is not a store (garbage, corrupt, another program's database) is renamed to
    // "<path>.corrupt-<UTC time>" with an error log, and an empty store starts in its place.
    // Returns false and logs why when the file cannot be opened for writing (read-only,
    // permissions, a folder) or cannot be moved aside; the in-memory store then stays empty
    // and usable, and saves fail. Unsaved changes of a store that was open are dropped.
    static bool Open(const std::string& path);
    // Opens an existing store without writing anything to it or its folder (a read-only
    // folder or file system, a full disk); saves then fail. False (logged) when it cannot.
    static bool OpenReadOnly(const std::string& path);
    // Waits for the writes in flight, then drops the in-memory values. Call Save() first to
    // keep the changes made since the last save.
    static void Close();
    static bool IsOpen();
    // The open store's file; empty when none.
    static std::string Path();

    // Reading a key stored with another type gives the default. Setting a key to the value it
    // already holds changes nothing. Keys are any UTF-8 text; strings may hold any bytes.
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // SetString that takes over the text's buffer: a multi-megabyte save is not copied.
    static void TakeString(std::string_view key, std::string&& value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Keys starting with `prefix`, in byte order.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);

    // What the file holds under `key` when it is not a string: a number as decimal text, or
    // the raw bytes of a row no type could read (written by another tool). Nothing for a
    // string or a missing key. Such rows are kept, not dropped, until the key is set.
    static std::optional<std::string> NonStringValue(std::string_view key);

    // Commits the keys changed since the last save in one transaction (WAL, synchronous=FULL)
    // and waits for it; no changes, no transaction. Returns false (and keeps the changes
    // pending for the next save) when the write failed or no store is open.
    static bool Save();
    // The same commit on the writer thread; returns at once. A failed commit keeps its
    // changes pending and is counted in Writes().
    static void SaveInBackground();
    // Waits until every commit asked for so far has finished.
    static void WaitForWrites();
    // True when changes are waiting for a save (or for a commit in flight).
    static bool IsDirty();

    // Commits since Open, for reports at exit.
    struct WriteStats {
        int succeeded = 0;
        int failed = 0;
        std::string lastError;  // of the last failed commit
    };
    static WriteStats Writes();
};

}  // namespace sq
