/*
 * Loads typed key/value rows from an SQLite file into maps in memory and writes batches of changes
 * back, one transaction per batch. Opening runs in a fixed order: connect, let Prepare judge the
 * file and set up its journal and table, let Load copy the rows out, then prepare the two
 * statements that Commit reuses for every change. SQLite result codes are sorted into files that
 * are no store of ours and files that merely could not be used. Salvage and MoveAside work on a
 * path, not on an open PrefsFile, and serve the replacement of a damaged file.
 */
#include "engine/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

namespace sq::prefs {

namespace {

// "SQPF": tells our store apart from any other SQLite file that ends up at the same path.
constexpr int kApplicationId = 0x53515046;
// These numbers are stored in the type column, so changing one makes the rows of existing files
// read as another type or as unreadable.
enum : int { kTypeInt = 1, kTypeFloat = 2, kTypeString = 3 };

// Table and application id are committed together: Prepare rejects a file that has tables but
// lacks the id, so a half-made store would lock itself out. IF NOT EXISTS covers another
// connection creating the table after Prepare counted none.
const char* const kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "PRAGMA application_id = 1397837894;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The schema text has to repeat the id in decimal. This catches a change to the constant alone,
// but not a change to the text alone.
static_assert(kApplicationId == 1397837894);

// Finalizes the statement on every return path; finalizing null does nothing. Pass it by reference
// only, since a copy would finalize the same statement twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The message belongs to the latest failed call on the connection, so call this before using the
// connection for anything else.
std::string Describe(sqlite3* db, int rc) {
    return std::string(sqlite3_errmsg(db)) + " (SQLite code " + std::to_string(rc) + ")";
}

// Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff gives 11, SQLITE_CORRUPT. Everything else, such as a lock or a full disk, counts as Failed,
// because it says nothing against the contents.
OpenResult Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::NotAStore : OpenResult::Failed;
}

// Runs a statement and hands back the first column of its first row as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    out.clear();
    if (rc == SQLITE_ROW) {
        // The text is fetched before its length, so that the length is that of the UTF-8 form.
        const unsigned char* text = sqlite3_column_text(s.stmt, 0);
        if (text) out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s.stmt, 0));
        return SQLITE_OK;
    }
    // A statement without rows also succeeds and leaves `out` empty, so callers compare the text
    // and do not rely on the code alone.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The explicit length keeps embedded zero bytes. SQLite returns a null pointer for a zero-length
// blob as well as for NULL, so both come back as an empty string; a caller that must tell them
// apart has to check the column type.
std::string Bytes(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

// Reads the value column for `type`; false when the row does not hold that type.
bool ReadValue(sqlite3_stmt* stmt, int type, Value& out) {
    // Taken before any value is fetched, because a fetch may convert the column and leave its
    // reported type undefined. The value column has no declared type, so the stored kind can
    // disagree with the type number.
    int storage = sqlite3_column_type(stmt, 2);
    switch (type) {
        case kTypeInt: {
            if (storage != SQLITE_INTEGER) return false;
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            // SQLite integers have 64 bits. 2147483648 is refused here, where a plain cast would
            // turn it into -2147483648.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return false;
            out = static_cast<int32_t>(v);
            return true;
        }
        case kTypeFloat:
            // SQLite stores NaN as NULL.
            if (storage == SQLITE_NULL)
                out = std::numeric_limits<float>::quiet_NaN();
            else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
                out = static_cast<float>(sqlite3_column_double(stmt, 2));
            else
                return false;
            return true;
        // Write stores strings as blobs; text is accepted as well.
        case kTypeString:
            if (storage != SQLITE_BLOB && storage != SQLITE_TEXT) return false;
            out = Bytes(stmt, 2);
            return true;
        default:
            return false;
    }
}

// An empty file opened read-only has no table; it reads as an empty store.
bool readOnlyEmpty(sqlite3* db) {
    std::string tables;
    // The call returns -1 for an unknown database name, so the result is compared with 1 and not
    // used as a truth value.
    return sqlite3_db_readonly(db, "main") == 1 &&
           QueryText(db, "SELECT count(*) FROM sqlite_schema", tables) == SQLITE_OK && tables == "0";
}

// Gives names like 20300102-030405, which sort by time. Two calls within one second give the same
// text, so MoveAside has to handle clashes.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

PrefsFile::~PrefsFile() {
    Close();
}

// Statements go before their connection, which sqlite3_close_v2 would otherwise keep alive until
// the last one is finalized. Clearing the pointers makes repeated calls harmless: Open starts with
// one and the destructor ends with one.
void PrefsFile::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {

// "file:" URI of a path, for the open flags only a URI can give.
std::string FileUri(const std::string& path, const char* query) {
    // Only the characters that would change how the URI is parsed are escaped: "a#b" with the
    // query "immutable=1" becomes "file:a%23b?immutable=1".
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace

// Both maps are emptied at the start and again on failure, so a caller never sees part of a store.
// `warnings` is only appended to, and may keep entries from a load that failed.
OpenResult PrefsFile::Open(const std::string& path, bool readOnly, ValueMap& values, RawMap& unreadable,
                           std::vector<std::string>& warnings, std::string& error) {
    Close();
    values.clear();
    unreadable.clear();
    // NOMUTEX leaves out the connection's own lock, so calls must not overlap. EXRESCODE turns on
    // extended codes, which is why Classify masks them.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::error_code ec;
    int rc;
    // An immutable open ignores the write-ahead log, so commits that exist only in a "-wal" file
    // would be missed. When there is one, the ordinary read-only open is used.
    if (readOnly && !std::filesystem::exists(path + "-wal", ec)) {
        // No log to replay: read the file as it is, without the index files a WAL reader
        // would create beside it (a read-only folder could not hold them anyway).
        rc = sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
    } else {
        rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    }
    OpenResult result = rc == SQLITE_OK ? OpenResult::Ok : Classify(rc);
    // SQLite hands out a connection even when opening fails, unless it could not allocate one.
    // Close below releases it.
    if (rc != SQLITE_OK) error = db_ ? Describe(db_, rc) : "out of memory";
    // When write access is denied, SQLite may open the file read-only and still report success, so
    // the real mode has to be asked for.
    if (result == OpenResult::Ok && !readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only, so no progress could be saved";
        result = OpenResult::Failed;
    }
    if (result == OpenResult::Ok) {
        // Waits up to 2 seconds for another connection's lock before reporting busy.
        sqlite3_busy_timeout(db_, 2000);
        result = Prepare(readOnly, error);
        if (result == OpenResult::Ok) result = Load(values, unreadable, warnings, error);
    }
    if (result == OpenResult::Ok) {
        // Write binds by these numbers: ?1 key, ?2 type, ?3 value. An existing key gets its type
        // replaced along with its value, so the two stay in step.
        const char* upsert =
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
            " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
        // Prepared only now because both statements need the prefs table, which Prepare may just
        // have created.
        rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                    &erase_, nullptr);
        // Read-only ignores a failure here: an empty file has no prefs table to prepare against,
        // yet it counts as a valid empty store.
        if (rc != SQLITE_OK && !readOnly) {
            error = Describe(db_, rc);
            result = Classify(rc);
        }
    }
    if (result == OpenResult::Ok) {
        // Asking for WAL does not fail where it is unavailable; SQLite just keeps another mode.
        // Reading the mode back is how that shows.
        if (std::string mode;
            !readOnly && QueryText(db_, "PRAGMA journal_mode", mode) == SQLITE_OK && mode != "wal")
            warnings.push_back("the file system refused WAL mode (now '" + mode +
                               "'); saves stay atomic but are slower");
        return result;
    }
    Close();
    values.clear();
    unreadable.clear();
    return result;
}

OpenResult PrefsFile::Prepare(bool readOnly, std::string& error) {
    // Read-only checks first: a file of another program must be left exactly as it was.
    std::string tables, appId;
    // Opening does not read the file's contents, so garbage is usually first noticed by this
    // query, as SQLITE_NOTADB.
    int rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA application_id", appId);
    // A file without tables passes whatever its id is, and is treated as new. One with tables must
    // carry our id.
    if (rc == SQLITE_OK && tables != "0" && appId != std::to_string(kApplicationId)) {
        error = "it is an SQLite database of another program (application id " + appId + ")";
        return OpenResult::NotAStore;
    }
    std::string text;
    // The full check, not quick_check: a key index that disagrees with its table (a flipped
    // byte in a row) passes the quick one, and every save would then land under another key.
    if (rc == SQLITE_OK && tables != "0") rc = QueryText(db_, "PRAGMA integrity_check(1)", text);
    // Damage can arrive as result text while the query itself succeeds, so both the code and the
    // text are tested.
    if (rc == SQLITE_OK && tables != "0" && text != "ok") {
        error = "the integrity check failed: " + text;
        return OpenResult::NotAStore;
    }
    // Read-only leaves before the settings below, which may write to the file.
    if (readOnly) {
        if (rc != SQLITE_OK) error = Describe(db_, rc);
        return rc == SQLITE_OK ? OpenResult::Ok : Classify(rc);
    }
    // 16 KB pages halve the cost of a multi-MB value against the default 4 KB; only a new
    // file takes it. The WAL is checkpointed and cut back at about 4 MB.
    if (rc == SQLITE_OK && tables == "0")
        rc = sqlite3_exec(db_, "PRAGMA page_size = 16384", nullptr, nullptr, nullptr);
    // This has to follow the page size, which cannot be changed once the file is in WAL mode.
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA journal_mode = WAL", text);
    // 256 pages of 16384 bytes are 4194304 bytes, the same as the size limit; a file with
    // 4096-byte pages checkpoints after about 1 MB. These settings last only as long as the
    // connection, so each open repeats them.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_,
                          "PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 256;"
                          " PRAGMA journal_size_limit = 4194304",
                          nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db_, rc);
        return Classify(rc);
    }
    if (tables == "0" && !Exec(kCreateSchema, error)) {
        // A new (or empty) file; a kill during this leaves it empty again, and we retry next time.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Classify(sqlite3_extended_errcode(db_));
    }
    return OpenResult::Ok;
}

OpenResult PrefsFile::Load(ValueMap& values, RawMap& unreadable, std::vector<std::string>& warnings,
                           std::string& error) {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK && readOnlyEmpty(db_)) return OpenResult::Ok;  // a new file, read-only
    if (rc != SQLITE_OK) {
        error = "it has no readable prefs table: " + Describe(db_, rc);
        return OpenResult::NotAStore;
    }
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::string key = Bytes(s.stmt, 0);
        int type = sqlite3_column_int(s.stmt, 1);
        Value value;
        if (ReadValue(s.stmt, type, value)) {
            values.insert_or_assign(std::move(key), std::move(value));
            continue;
        }
        // The message is built first, because the key is moved away below.
        warnings.push_back("key \"" + key + "\" holds no readable value (type " + std::to_string(type) +
                           "); it reads as absent");
        // NULL is recorded as the word null, since Bytes would return the same empty string for it
        // as for an empty blob. A number comes out as its text, 42 as "42".
        const int storage = sqlite3_column_type(s.stmt, 2);
        unreadable.insert_or_assign(std::move(key),
                                    storage == SQLITE_NULL ? std::string("null") : Bytes(s.stmt, 2));
    }
    // The loop also ends on an error. Damage met halfway fails the whole load, so that part of the
    // rows is not taken for all of them.
    if (rc != SQLITE_DONE) {
        error = Describe(db_, rc);
        return Classify(rc);
    }
    return OpenResult::Ok;
}

// The check stops at its first finding. That finding is a normal result row, so `error` gets
// either its text or SQLite's own message.
bool PrefsFile::Verify(std::string& error) {
    std::string text;
    const int rc = QueryText(db_, "PRAGMA integrity_check(1)", text);
    if (rc == SQLITE_OK && text == "ok") return true;
    error = rc == SQLITE_OK ? text : Describe(db_, rc);
    return false;
}

// `sql` may hold several statements; SQLite stops at the first that fails, which can leave a
// transaction open for the caller to roll back.
bool PrefsFile::Exec(const char* sql, std::string& error) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = Describe(db_, rc);
    return rc == SQLITE_OK;
}

bool PrefsFile::Commit(bool deleteAllFirst, const std::vector<Change>& changes, std::string& error) {
    if (!db_) {
        error = "no store is open";
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a competing writer is met before any row has
    // changed.
    bool ok = Exec("BEGIN IMMEDIATE", error);
    if (ok && deleteAllFirst) ok = Exec("DELETE FROM prefs", error);
    // Applied in order, so the last change to a repeated key wins. The first failure ends the loop
    // and skips the COMMIT.
    for (size_t i = 0; ok && i < changes.size(); ++i)
        ok = Write(changes[i], error);
    if (ok) ok = Exec("COMMIT", error);
    // SQLite rolls back by itself after some errors, and then there is no transaction left to end.
    // A failed COMMIT can leave one open.
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool PrefsFile::Write(const Change& change, std::string& error) {
    sqlite3_stmt* stmt = change.value ? upsert_ : erase_;
    const std::string& key = *change.key;
    // Bound without copying: the strings outlive the step.
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // The delete statement has only ?1, so the type and value are bound for an upsert alone.
    if (rc == SQLITE_OK && change.value) {
        const Value& v = *change.value;
        if (const auto* i = std::get_if<int32_t>(&v)) {
            rc = sqlite3_bind_int(stmt, 2, kTypeInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
        } else if (const auto* f = std::get_if<float>(&v)) {
            rc = sqlite3_bind_int(stmt, 2, kTypeFloat);
            // Widening a float to double is exact, so ReadValue gets the same number back.
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(v);
            rc = sqlite3_bind_int(stmt, 2, kTypeString);
            // A non-null pointer keeps an empty string a zero-length blob, not NULL.
            if (rc == SQLITE_OK) rc = sqlite3_bind_blob64(stmt, 3, s.data(), s.size(), SQLITE_STATIC);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // Runs after success and failure alike: the statement must be ready for the next change, and
    // its bindings point into the caller's strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) return true;
    error = "writing key \"" + key + "\": " + Describe(db_, rc);
    return false;
}

// Adds to `values` without clearing it, and a salvaged row replaces an entry with the same key.
size_t Salvage(const std::string& path, ValueMap& values) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still have produced a connection; closing null does nothing.
        sqlite3_close_v2(db);
        return 0;
    }
    size_t n = 0;
    std::string appId;
    if (QueryText(db, "PRAGMA application_id", appId) == SQLITE_OK &&
        appId == std::to_string(kApplicationId)) {
        // Its scope ends before the connection is closed below, so the statement is finalized
        // first.
        Statement s;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr) == SQLITE_OK) {
            // Rows up to the first that cannot be read; the damage may end the walk early.
            while (sqlite3_step(s.stmt) == SQLITE_ROW) {
                Value value;
                // A row with a mismatched type is skipped without being counted or reported.
                if (!ReadValue(s.stmt, sqlite3_column_int(s.stmt, 1), value)) continue;
                values.insert_or_assign(Bytes(s.stmt, 0), std::move(value));
                ++n;
            }
        }
    }
    sqlite3_close_v2(db);
    return n;
}

std::string MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    // The "-wal" name must be free as well, since a rename can replace an existing file. If the
    // base name is taken, the next ones tried end in "-2" and "-3".
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot rename it to " + aside + ": " + ec.message();
        return {};
    }
    // A journal left beside the old file would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string journal = path + suffix;
        if (!fs::exists(journal, ec)) continue;
        // SQLite finds a journal by its database's name, so the moved one stays paired with the
        // moved file. If renaming fails, deleting it still protects the new store.
        fs::rename(journal, aside + suffix, ec);
        if (ec) fs::remove(journal, ec);
        if (ec) {
            // The main file already has its new name here, so an empty result does not mean that
            // nothing was moved.
            error = "cannot remove the stale journal " + journal + ": " + ec.message();
            return {};
        }
    }
    // This is only an index of the log, which SQLite can rebuild, so a failure to remove it is
    // ignored.
    fs::remove(path + "-shm", ec);
    return aside;
}

}  // namespace sq::prefs
