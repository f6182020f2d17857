/*
 * Exercises a preference store that keeps its values in memory and writes them to a SQLite file
 * when saved. The store is one static object shared by the whole process, so the fixture closes it
 * after each test and gives each test its own folder and a log sink to inspect. Tests usually set
 * values, save, then close and open again, since only that shows what reached the file. Where the
 * store's own interface cannot show or cause a state, they use SQLite or the file system directly:
 * to count rows, hold the write lock, plant damaged files or compare bytes.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace sq {
namespace {

using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The store is left closed here because several tests must first put a file or folder at the
    // path.
    void SetUp() override {
        ASSERT_FALSE(dir_.Dir().empty());
        path_ = dir_.File("prefs.db");
        Debug::AddSink(log_);
    }
    // Closing comes first so that the sink still catches what it logs, and so that no store stays
    // open for the next test.
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::RemoveSink(log_);
    }
    // Closing drops the values in memory, so whatever is read after this call came from the file.
    // Unsaved changes are lost.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
    }
    // Files beside the store whose names start with `prefix`.
    std::vector<std::string> Siblings(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.Dir())) {
            std::string name = entry.path().filename().string();
            // A match at position 0 is a prefix test. With "prefs.db" it also finds the store
            // itself and its "-wal" file, which the cleanup loops rely on.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory order is unspecified; sorting makes the first element predictable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Throws when there is no write-ahead log, so it is called only while the store is open and
    // has saved something.
    size_t WalSize() const { return fs::file_size(path_ + "-wal"); }

    test::PrefsTestDir dir_;
    std::string path_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

using Stored = std::variant<int32_t, float, std::string>;
struct Case {
    std::string key;
    Stored value;
};

// get_if gives null for every type but the one held, so exactly one setter runs.
void Put(const Case& c) {
    if (auto* i = std::get_if<int32_t>(&c.value)) PlayerPrefs::SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) PlayerPrefs::SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) PlayerPrefs::SetString(c.key, *s);
}

// Reads a key back with the getter of its own type. The defaults passed in differ from every value
// in the table of cases, so a missing key or one stored under another type shows up as a mismatch.
void ExpectStored(const Case& c) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    if (auto* i = std::get_if<int32_t>(&c.value)) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 12345), *i);
    }
    if (auto* f = std::get_if<float>(&c.value)) {
        float got = PlayerPrefs::GetFloat(c.key, 12345.0f);
        // NaN is unequal to itself, so it is only required to come back as some NaN.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Comparing the bytes tells -0.0f from 0.0f, which == would treat as equal.
            EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " != " << *f;
        }
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
        std::string got = PlayerPrefs::GetString(c.key, "default");
        EXPECT_EQ(got.size(), s->size());
        // The bare comparison keeps a failure from printing megabytes of text.
        EXPECT_TRUE(got == *s);
    }
}

TEST_F(PlayerPrefsTest, EveryTypeRoundTripsInMemoryAndThroughTheFile) {
    std::string big(3 * 1024 * 1024, '\0');
    // i * 7 alone repeats every 256 bytes, which would make all blocks of 4096 bytes alike. Adding
    // i / 4096 shifts each block by one, so byte 0 is 0 and byte 4096 is 1, and a lost or swapped
    // neighbouring block shows.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 4096);
    // Covers the ends of each type's range and text that breaks careless handling: embedded NULs,
    // which need an explicit length here, quotes, an SQL fragment as a key, and an empty key.
    const std::vector<Case> cases = {
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.zero", 0},
        {"float.negzero", -0.0f},
        {"float.tenth", 0.1f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.whole", 3.0f},
        {"str.empty", std::string()},
        {"str.utf8", std::string("Морской карьер 🐚")},
        {"str.nul", std::string("a\0b", 3)},
        {"str.big", big},
        {"", std::string("empty key")},
        {"ключ 🐚 with spaces", 7},
        {"'); DROP TABLE prefs; --", std::string("\"quoted\" 'value'")},
        {std::string("k\0ey", 4), 8},
    };
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    for (const Case& c : cases)
        Put(c);
    // This pass reads from memory; the same checks after Reopen read from the file.
    for (const Case& c : cases)
        ExpectStored(c);
    // The last case's key is "k", a NUL, then "ey". If keys were cut at the NUL, it would be found
    // here as "k".
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (const Case& c : cases)
        ExpectStored(c);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(log_->Count(LogType::Warning) + log_->Count(LogType::Error), 0u);
}

TEST_F(PlayerPrefsTest, AKeyOfAnotherTypeGivesTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // HasKey ignores the type, so a key can be present while a getter of another type still
    // returns its default.
    for (const char* key : {"n", "f", "s"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 9), 9);
    // Text is not parsed as a number: "7" gives the default 9, just as the int 5 above is not
    // widened to a float.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);

    // Setting another type replaces the key, in memory and on disk.
    PlayerPrefs::SetString("n", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("n"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("n", 9), 9);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("big", std::string(1 << 20, 'x'));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set must neither fail nor spoil the save that follows.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("after", 3);  // a set after DeleteAll survives the same save
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);

    // The store still holds "after" in the file, so clearing it is a change that has to be saved.
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // Counting the rows through SQLite proves that they are gone from the table and not merely
    // hidden by the store's getters.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, OnlySavedValuesSurviveClose) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::Path(), path_);
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    // From here on nothing is saved: an overwrite, a new key and a full delete are all pending
    // when the store closes, and none of them may reach the file.
    PlayerPrefs::SetInt("saved", 2);
    PlayerPrefs::SetString("unsaved", "lost");
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));  // Close drops memory too
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    // The value is 1, from the only save, not the later 2 and not missing as DeleteAll would have
    // left it.
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_FALSE(PlayerPrefs::IsDirty());
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyTheChangedKeys) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    const std::string big(2 * 1024 * 1024, 'g');
    PlayerPrefs::SetString("big", big);
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Saved pages are appended to the write-ahead log, so its growth measures how much a save
    // wrote.
    size_t afterBig = WalSize();
    EXPECT_GT(afterBig, big.size());

    // Unchanged: no transaction at all, so the log does not grow.
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::SetString("big", big);
    // Setting a key to the value it already has does not count as a change.
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(WalSize(), afterBig);

    // One small key: a few pages, not the big value again.
    PlayerPrefs::SetInt("n", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The limit is 2 MiB / 8 = 256 KiB. The sizes are unsigned, so a log that had shrunk would
    // wrap to a huge number and fail as well.
    EXPECT_LT(WalSize() - afterBig, big.size() / 8);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
}

// A way to spoil the store's file. The function runs while the store is closed and leaves its file
// at the given path.
struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
};

void MakeGarbage(const std::string& path) {
    std::string bytes(10000, '\0');
    // The bytes are the same on every run, so a failure can be repeated. The first one is 0, so
    // the file cannot begin with SQLite's header text.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteFile(path, bytes);
    WriteFile(path + "-wal", "stale journal of the garbage");  // must not leak into the fresh store
}

// Makes a sound SQLite file without a prefs table. SQLite opens it without complaint, so the store
// has to look at the tables to turn it down.
void MakeOtherDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Builds a real store through PlayerPrefs itself, so no other store may be open. Closing before
// the cut folds the write-ahead log into the main file; the 1 MiB value makes that file large
// enough for half of it to be missing pages that are in use.
void MakeTruncatedStore(const std::string& path) {
    PlayerPrefs::Open(path);
    PlayerPrefs::SetString("big", std::string(1 << 20, 'b'));
    PlayerPrefs::SetInt("n", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    fs::resize_file(path, fs::file_size(path) / 2);
}

// Found by the store fuzzer: one flipped byte in a row's key ("game_state_wave" in the table,
// "game_state_save" in its key index). The quick check passed it; every save then went under
// the other key and was lost at the next start.
void CopyIndexDisagreesWithTable(const std::string& path) {
    fs::copy_file(std::string(SQ_TEST_DATA_DIR) + "/index-disagrees-with-table.sqlite", path,
                  fs::copy_options::overwrite_existing);
}

TEST_F(PlayerPrefsTest, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
    const BadFile files[] = {
        {"garbage bytes", MakeGarbage},
        {"another program's database", MakeOtherDatabase},
        {"truncated store", MakeTruncatedStore},
        {"a key index that disagrees with its table", CopyIndexDisagreesWithTable},
    };
    for (const BadFile& bad : files) {
        SCOPED_TRACE(bad.name);
        // Clears what the previous case left, including its moved file; otherwise the first
        // ".corrupt-" name below could belong to an earlier case.
        for (const auto& name : Siblings("prefs.db"))
            fs::remove(dir_.Dir() / name);
        bad.make(path_);
        // Has to be read before Open, which moves the file away.
        const std::string original = ReadFile(path_);
        // Making the bad file can itself go through the store, so its messages are dropped before
        // the ones under test.
        log_->Clear();

        ASSERT_TRUE(PlayerPrefs::Open(path_));
        EXPECT_TRUE(log_->Contains("is not a preference store", LogType::Error));
        EXPECT_TRUE(log_->Contains("moved it to " + path_ + ".corrupt-", LogType::Error));
        // The truncated store had saved "n", so finding it here would mean the new store was not
        // started empty.
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
        std::vector<std::string> aside = Siblings("prefs.db.corrupt-");
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadFile(dir_.File(aside[0])) == original) << "the moved file must keep its bytes";

        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        // The errors expected from the first open are dropped, so the count below covers only the
        // second.
        log_->Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(log_->Count(LogType::Error), 0u);
        PlayerPrefs::Close();
    }
}

// SQLite treats a file of zero bytes as an empty database, so this counts as a new store and not
// as damage: nothing is moved aside.
TEST_F(PlayerPrefsTest, AnEmptyFileOpensAsANewStore) {
    WriteFile(path_, "");
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(Siblings("prefs.db.corrupt-").empty());
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeOpenedIsLeftAloneAndValuesStayInMemory) {
    // SQLite cannot open a folder as a database. That says nothing about damaged content, so the
    // path must not be renamed or replaced.
    fs::create_directory(path_);  // a folder where the store should be
    EXPECT_FALSE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(log_->Contains("cannot open " + path_, LogType::Error));
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(Siblings("prefs.db.corrupt-").empty());
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Path(), "");

    // Setting and getting work without an open store, and the change stays pending because each
    // Save fails.
    PlayerPrefs::SetInt("n", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(log_->Count(LogType::Error), 2u);  // the open failure, then one for Save, not one per call
}

TEST_F(PlayerPrefsTest, OpenCreatesTheDataFolder) {
    // Neither "a" nor "b" exists yet, so Open has to create both levels.
    const std::string nested = dir_.File("a/b/prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 1);
}

TEST_F(PlayerPrefsTest, ThreadsMayWriteAndSaveAtTheSameTime) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    constexpr int kThreads = 4, kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread's number is captured by value, because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            const std::string key = "thread" + std::to_string(t);
            for (int i = 1; i <= kRounds; ++i) {
                PlayerPrefs::SetInt(key, i);
                PlayerPrefs::SetString(key + ".s", std::string(i, 'a' + t));
                // No other thread writes this key, so a value below i would mean that a concurrent
                // set or save had put an older one back.
                if (PlayerPrefs::GetInt(key) < i) {
                    ADD_FAILURE() << key << " went back";
                }
                // Each thread saves at 50, 100, 150 and 200, so saves overlap with the other
                // threads' sets and saves. The results are left unchecked; the save after the
                // joins must succeed and carry the final values.
                if (i % 50 == 0) PlayerPrefs::Save();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(PlayerPrefs::GetInt("thread" + std::to_string(t)), kRounds);
        EXPECT_EQ(PlayerPrefs::GetString("thread" + std::to_string(t) + ".s").size(), size_t(kRounds));
    }
}

}  // namespace
}  // namespace sq

namespace sq {
namespace {

// Another program's connection holding the store's write lock until it is released.
struct WriteLock {
    // Null once the lock is released, which lets the destructor run after an explicit Release
    // without closing twice.
    sqlite3* db = nullptr;
    explicit WriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // block nobody. Nothing is changed under the lock, so rolling back leaves the store as it
        // was.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~WriteLock() { Release(); }
};

// The writer thread: a background save returns before its commit, commits run in order, and
// Close (the quit) waits for them.
TEST_F(PlayerPrefsTest, BackgroundSavesReturnAtOnceCommitInOrderAndCloseWaitsForThem) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    {
        // The inner scope sets how long the commit is held up: leaving it releases the lock, and
        // only then can the writer finish.
        WriteLock lock(path_);
        PlayerPrefs::SetInt("n", 1);
        PlayerPrefs::SaveInBackground();  // the commit waits for the lock; the caller does not
        // A save that is queued but not committed still counts as unsaved.
        EXPECT_TRUE(PlayerPrefs::IsDirty());
        EXPECT_EQ(PlayerPrefs::Writes().succeeded, 0);
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 1) << "values stay readable while a commit waits";
    }
    PlayerPrefs::WaitForWrites();
    EXPECT_EQ(PlayerPrefs::Writes().succeeded, 1);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    // Each round queues another save without waiting. The text keys rotate over s0, s1 and s2, so
    // their last writes come from rounds 48, 49 and 50.
    for (int i = 2; i <= 50; ++i) {
        PlayerPrefs::SetInt("n", i);
        PlayerPrefs::SetString("s" + std::to_string(i % 3), std::to_string(i));
        PlayerPrefs::SaveInBackground();
    }
    // There is no WaitForWrites here on purpose: Close alone must finish the queued commits, or
    // the values read below would be older.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 50) << "the last save wins";
    EXPECT_EQ(PlayerPrefs::GetString("s2"), "50");
    EXPECT_EQ(PlayerPrefs::GetString("s0"), "48");
}

// A commit that fails keeps its changes pending for the next save and is counted for the
// report at exit.
TEST_F(PlayerPrefsTest, AFailedCommitKeepsItsChangesPendingAndIsCounted) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetString("kept", "yes");
    {
        WriteLock lock(path_);
        PlayerPrefs::SaveInBackground();
        PlayerPrefs::WaitForWrites();  // gives up after the store's busy timeout
        EXPECT_EQ(PlayerPrefs::Writes().failed, 1);
        // SQLite reports a lock it could not get as "database is locked".
        EXPECT_NE(PlayerPrefs::Writes().lastError.find("locked"), std::string::npos)
            << PlayerPrefs::Writes().lastError;
        EXPECT_TRUE(PlayerPrefs::IsDirty());
        EXPECT_TRUE(log_->Contains("saving " + path_ + " failed", LogType::Error));
    }
    // The lock is gone and nothing has been set again, so "kept" can only reach the file from the
    // changes the failed commit left pending.
    EXPECT_TRUE(PlayerPrefs::Save()) << "the pending change goes out with the next save";
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("kept"), "yes");
}

// Found by the store fuzzer: pages damaged so subtly that the integrity check at open passes
// them until a save writes into them; the next start then found the store damaged, moved it
// aside and lost the save. The damage now shows in the check after that commit, and the file
// is written afresh from the values in memory.
TEST_F(PlayerPrefsTest, DamageThatOnlyASaveRevealsIsRepairedFromTheValuesInMemory) {
    for (const char* file : {"damage-shown-by-a-write.sqlite", "damage-shown-by-a-write-2.sqlite"}) {
        SCOPED_TRACE(file);
        // On the second round the first file's store is still open, and it has to be closed before
        // its files are removed.
        PlayerPrefs::Close();
        for (const auto& name : Siblings("prefs.db"))
            fs::remove(dir_.Dir() / name);
        fs::copy_file(std::string(SQ_TEST_DATA_DIR) + "/" + file, path_);
        log_->Clear();
        ASSERT_TRUE(PlayerPrefs::Open(path_));
        PlayerPrefs::SetString("game_state_save", "{}");
        // The save reports success although damage is found, because the rewritten file holds
        // every value.
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(log_->Contains("was found damaged after a save", LogType::Error));
        EXPECT_TRUE(log_->Contains("wrote every value afresh", LogType::Error));
        log_->Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetString("game_state_save"), "{}");
        EXPECT_EQ(log_->Count(LogType::Error), 0u) << "the store written afresh opens cleanly";
    }
}

// A damaged store of ours found at open keeps, in the fresh store, what can still be read.
TEST_F(PlayerPrefsTest, AStoreFoundDamagedAtOpenKeepsTheValuesThatCanStillBeRead) {
    // The same file as in the moved-aside test; here the rows matter, since the table can be read
    // even though its index disagrees.
    CopyIndexDisagreesWithTable(path_);
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    EXPECT_TRUE(log_->Contains("values that could still be read", LogType::Error));
    EXPECT_EQ(PlayerPrefs::GetInt("vibroEnabled"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ZUVMainVolume"), 0.5f);
    log_->Clear();
    // The test never calls Save, so the values are found again only if Open wrote them to the
    // fresh store itself.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("vibroEnabled"), 1) << "on disk in the fresh store";
    EXPECT_EQ(log_->Count(LogType::Error), 0u);
}

// Read-only: a store is read without a byte written beside it; rows of other types are kept
// and shown as they are.
TEST_F(PlayerPrefsTest, AReadOnlyOpenWritesNothingAndRowsOfOtherTypesShowTheirValue) {
    ASSERT_TRUE(PlayerPrefs::Open(path_));
    PlayerPrefs::SetInt("count", 42);
    PlayerPrefs::SetString("text", "t");
    PlayerPrefs::SetString("text.b", "u");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        // The row is planted through SQLite, with a type number that none of the store's getters
        // reads and a blob of two bytes.
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('odd', 9, x'00ff')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closing the last connection folds the write-ahead log into the main file and removes it,
        // so the bytes read next include the planted row and no "-wal" file is left over.
        sqlite3_close(db);
    }
    const std::string before = ReadFile(path_);
    ASSERT_TRUE(PlayerPrefs::OpenReadOnly(path_));
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    // A key equal to the prefix counts as a match, and the keys come back in order.
    EXPECT_EQ(PlayerPrefs::KeysWithPrefix("text"), (std::vector<std::string>{"text", "text.b"}));
    EXPECT_EQ(PlayerPrefs::NonStringValue("count"), "42");
    EXPECT_EQ(PlayerPrefs::NonStringValue("odd"), std::string("\0\xff", 2)) << "a row no type reads, raw";
    EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
    // A string key gives no value here, which sets it apart from a key whose value is shown as
    // text or raw bytes.
    EXPECT_EQ(PlayerPrefs::NonStringValue("text"), std::nullopt);
    // Opened read-only, the store still takes the change in memory; only the save is refused.
    PlayerPrefs::SetInt("count", 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "nothing is written to a store opened read-only";
    PlayerPrefs::Close();
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
}

}  // namespace
}  // namespace sq
