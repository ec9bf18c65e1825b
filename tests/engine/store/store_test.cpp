/*
 * Checks a typed key-value store first in memory, then through its SQLite file, together with the
 * lock that reserves its data folder. The in-memory tests build a Store directly, while the file
 * tests share a fixture that gives them a private temporary folder and gathers the lines the store
 * reports, so they can check the values, the files on disk and the messages together. Trouble is
 * staged from outside the store: a second SQLite connection holding the file, a read-only VFS,
 * planted links and journals, and a child process killed while it saves.
 */
#include "engine/store/Store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "tests/support/CutShortSave.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = Store::Entry::Type;
using ::testing::HasSubstr;

// A store built without a file has an empty path, and its save still returns true, so callers need
// no special case for it.
TEST(StoreTest, AbsentKeysGiveDefaultsAndInMemorySaveDoesNothing) {
    Store store;
    EXPECT_EQ(store.getInt("Money"), 0);
    EXPECT_EQ(store.getFloat("Money"), 0.0f);
    EXPECT_EQ(store.getString("Money"), "");
    EXPECT_FALSE(store.hasKey("Money"));
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.file().empty());
    EXPECT_TRUE(store.entries().empty());
}

TEST(StoreTest, EachTypeIsKeptAndReplacingChangesTheType) {
    Store store;
    store.setInt("a", -7);
    store.setFloat("b", 2.5f);
    store.setString("c", "true");
    EXPECT_EQ(store.getInt("a"), -7);
    EXPECT_EQ(store.getFloat("b"), 2.5f);
    EXPECT_EQ(store.getString("c"), "true");

    // A key holds one value of one type: once "a" is a string, its old -7 is gone and getInt falls
    // back to 0, the same answer as for an absent key.
    store.setString("a", "x");
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_EQ(store.getString("a"), "x");
    EXPECT_EQ(store.getInt("a"), 0);
    store.setInt("c", 3);
    EXPECT_EQ(store.getString("c"), "");
    EXPECT_EQ(store.getInt("c"), 3);
}

// One stored value and what the three getters must give for it. The setter is a function so that a
// row can choose the type it writes under "k".
struct CrossRead {
    const char* name;
    std::function<void(Store&)> set;
    int asInt;
    float asFloat;
    const char* asString;
};

TEST(StoreTest, CrossTypeReads) {
    // Float to int cuts toward zero (3.9 gives 3, -3.9 gives -3) and clamps at the ends of int, so
    // 1e20 gives INT_MAX. Strings are not parsed, so "12" reads as 0, and numbers do not turn into
    // text. INT_MAX read as a float is 2147483648, because a float cannot hold 2147483647 and
    // rounds to the nearest value it can.
    const CrossRead cases[] = {
        {"float 3.9", [](Store& s) { s.setFloat("k", 3.9f); }, 3, 3.9f, ""},
        {"float -3.9", [](Store& s) { s.setFloat("k", -3.9f); }, -3, -3.9f, ""},
        {"float 1e20", [](Store& s) { s.setFloat("k", 1e20f); }, INT_MAX, 1e20f, ""},
        {"float -1e20", [](Store& s) { s.setFloat("k", -1e20f); }, INT_MIN, -1e20f, ""},
        {"float inf", [](Store& s) { s.setFloat("k", INFINITY); }, INT_MAX, INFINITY, ""},
        {"int 7", [](Store& s) { s.setInt("k", 7); }, 7, 7.0f, ""},
        {"int max", [](Store& s) { s.setInt("k", INT_MAX); }, INT_MAX, 2147483648.0f, ""},
        {"string 12", [](Store& s) { s.setString("k", "12"); }, 0, 0.0f, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per row keeps the "k" of an earlier row from answering for this one.
        Store store;
        c.set(store);
        EXPECT_EQ(store.getInt("k"), c.asInt);
        EXPECT_EQ(store.getFloat("k"), c.asFloat);
        EXPECT_EQ(store.getString("k"), c.asString);
    }
    // NaN stands outside the table because it is not equal to itself, so the EXPECT_EQ on the
    // float would fail even for a correct store.
    Store store;
    store.setFloat("k", NAN);
    EXPECT_EQ(store.getInt("k"), 0);
    EXPECT_TRUE(std::isnan(store.getFloat("k")));
}

TEST(StoreTest, AddIntSaturatesAndStoresAnInt) {
    struct Case {
        const char* name;
        std::function<void(Store&)> set;
        int delta;
        int expected;
    };
    // The old value goes through the same conversion as getInt before the delta is added: 2.9
    // counts as 2 and gives 3, the string "9" counts as 0 and gives 4. A sum past either end stops
    // there, so INT_MAX - 1 plus 5 is INT_MAX and does not wrap to a negative number.
    const Case cases[] = {
        {"absent", [](Store&) {}, 5, 5},
        {"plain", [](Store& s) { s.setInt("k", 100); }, -30, 70},
        {"top", [](Store& s) { s.setInt("k", INT_MAX - 1); }, 5, INT_MAX},
        {"at top", [](Store& s) { s.setInt("k", INT_MAX); }, INT_MAX, INT_MAX},
        {"bottom", [](Store& s) { s.setInt("k", INT_MIN + 1); }, -5, INT_MIN},
        {"at bottom", [](Store& s) { s.setInt("k", INT_MIN); }, INT_MIN, INT_MIN},
        {"float key", [](Store& s) { s.setFloat("k", 2.9f); }, 1, 3},
        {"string key", [](Store& s) { s.setString("k", "9"); }, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        c.set(store);
        EXPECT_EQ(store.addInt("k", c.delta), c.expected);
        // The sum must replace the old entry, whatever its type was. The size is asserted because
        // the next line indexes the first entry.
        ASSERT_EQ(store.entries().size(), 1u);
        EXPECT_EQ(store.entries()[0].type, Type::Int);
        EXPECT_EQ(store.getInt("k"), c.expected);
    }
}

TEST(StoreTest, EntriesAreSortedWithPlainDecimalText) {
    // Keys are set in the reverse of their sorted order, so a list kept in insertion order would
    // fail.
    Store store;
    store.setString("c", "hello world");
    store.setFloat("b2", 1e20f);
    store.setFloat("b1", 0.1f);
    store.setFloat("b0", 100.0f);
    store.setInt("a", -42);
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 5u);
    // Float text is plain decimal with no exponent. 0.1f gives the short "0.1" and not the longer
    // expansion of the nearest float, while 1e20f shows the whole number that the float really
    // holds.
    const std::pair<const char*, const char*> expected[] = {{"a", "-42"},
                                                            {"b0", "100"},
                                                            {"b1", "0.1"},
                                                            {"b2", "100000002004087734272"},
                                                            {"c", "hello world"}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].first);
        EXPECT_EQ(entries[i].text, expected[i].second);
    }
    EXPECT_EQ(entries[0].type, Type::Int);
    EXPECT_EQ(entries[1].type, Type::Float);
    EXPECT_EQ(entries[4].type, Type::String);
}

TEST(StoreTest, DefaultDataDirFollowsXdgDataHome) {
    // Puts back the caller's environment whatever the outcome.
    struct SavedEnv {
        const char* name;
        // Empty means the variable was not set, which differs from set to "". The text is copied
        // because the pointer from getenv may stop being valid once setenv changes the variable.
        std::optional<std::string> value;
        explicit SavedEnv(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) value = v;
        }
        ~SavedEnv() { value ? setenv(name, value->c_str(), 1) : unsetenv(name); }
    } xdg("XDG_DATA_HOME"), home("HOME");
    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/data/x/xmaspark"));
    // An empty XDG_DATA_HOME counts as unset. Used as it stands, it would give a relative path,
    // "xmaspark", under the current folder.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/home/kid/.local/share/xmaspark"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Store::defaultDataDir(), fs::path("/home/kid/.local/share/xmaspark"));
    unsetenv("HOME");
    EXPECT_EQ(Store::defaultDataDir(), fs::path()) << "not the folder the program started in";
}

// A private folder for the store file, and the lines the store reports.
class StoreFileTest : public ::testing::Test {
  protected:
    // mkdtemp writes the final name over the X characters in place, so the pattern must be a
    // writable string and is the folder's path afterwards. The "data" folder is not made here,
    // which lets tests see whether the code under test creates it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "xp_store_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "data" / Store::kFileName;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Uses file_ as it is at the time of the call, so a test can point it elsewhere between opens.
    // Stores opened here report into the same lines_, and the callback holds this, so a store must
    // not outlive the fixture.
    std::unique_ptr<Store> open() {
        return Store::open(file_, [this](const std::string& line) { lines_.push_back(line); });
    }

    // A file that cannot be opened reads as an empty string, so a test that relies on the file
    // being there has to check that separately.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces what the file held. The temporary stream is closed at the end of the statement, so
    // the bytes are in the file before the caller goes on.
    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Creates the database if it is absent. A failed ASSERT here returns from this helper but does
    // not stop the test that called it.
    static void sql(const fs::path& p, const char* statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> lines_;
};

TEST_F(StoreFileTest, ValuesPersistAcrossReopenOnlyAfterSave) {
    auto store = open();
    EXPECT_EQ(store->file(), file_);
    EXPECT_TRUE(fs::is_directory(file_.parent_path()));
    store->setInt("Money", 250);
    store->setFloat("f", -0.1f);
    // SQLite turns a bound NaN into NULL, so this value checks that the store still brings it back
    // as a NaN float.
    store->setFloat("nan", NAN);
    store->setString("Privacy", "true");
    // The length is given because the string would otherwise end at its zero byte. The quotes
    // check that a value cannot break the SQL it is saved with.
    store->setString("odd", std::string("a\0b'\"", 5));
    EXPECT_FALSE(fs::exists(file_));  // nothing is written before save
    ASSERT_TRUE(store->save());

    // These changes stay in memory until the next save, so a second store opened on the file still
    // sees 250 and no "late".
    store->setInt("Money", 10);
    store->setString("late", "x");
    auto before = open();
    EXPECT_EQ(before->getInt("Money"), 250);
    EXPECT_FALSE(before->hasKey("late"));

    ASSERT_TRUE(store->save());
    store.reset();
    before.reset();
    auto after = open();
    EXPECT_EQ(after->getInt("Money"), 10);
    EXPECT_EQ(after->getFloat("f"), -0.1f);
    EXPECT_TRUE(std::isnan(after->getFloat("nan")));
    EXPECT_EQ(after->getString("Privacy"), "true");
    EXPECT_EQ(after->getString("odd"), std::string("a\0b'\"", 5));
    EXPECT_EQ(after->getString("late"), "x");
    EXPECT_EQ(after->entries().size(), 6u);
    EXPECT_TRUE(lines_.empty());
}

// A fresh install's first save is written whole beside the file and renamed into place: what a
// save cut short left there (even a link) is never followed, read or kept.
TEST_F(StoreFileTest, TheFirstSaveWritesTheWholeFileBesideItAndRenamesIt) {
    const fs::path draft = fs::path(file_) += ".new";
    fs::create_directories(file_.parent_path());
    // The link points at nothing yet. A save that wrote through it would create "elsewhere", which
    // is how the check below would notice.
    fs::create_symlink(dir_ / "elsewhere", draft);
    auto store = open();
    store->setInt("Money", 7);
    ASSERT_TRUE(store->save());
    // symlink_status looks at the link itself. A plain exists follows it and would call a dangling
    // link absent even if it were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(draft)));
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere"));
    EXPECT_FALSE(fs::exists(fs::path(file_) += "-journal"));
    store->setInt("Money", 8);  // later saves go through the journal as ever
    ASSERT_TRUE(store->save());
    EXPECT_EQ(open()->getInt("Money"), 8);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(StoreFileTest, UnreadableFilesAreReportedAndMovedAsideNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    // The first case is not SQLite data at all. The other two are sound databases whose tables or
    // columns do not fit, so opening them is not enough to find the trouble.
    const Case cases[] = {
        {"garbage", [](const fs::path& p) { write(p, std::string(3000, 'x') + "\n\x01\x02"); },
         "not a database"},
        {"other schema", [](const fs::path& p) { sql(p, "CREATE TABLE scores(n INTEGER);"); },
         "no such table: settings"},
        {"other columns", [](const fs::path& p) { sql(p, "CREATE TABLE settings(a, b);"); },
         "no such column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row with no moved files, so the numbering begins again at ".bad".
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        const fs::path bad = file_.string() + ".bad";
        const fs::path bad1 = file_.string() + ".bad.1";
        // The same bad file is made twice. The first goes to ".bad"; the second finds that name
        // taken and must go to ".bad.1", leaving the earlier one as it was.
        for (const fs::path& moved : {bad, bad1}) {
            lines_.clear();
            c.make(file_);
            const std::string bytes = read(file_);
            auto store = open();
            ASSERT_EQ(lines_.size(), 1u);
            EXPECT_THAT(lines_[0], HasSubstr(file_.string()));
            EXPECT_THAT(lines_[0], HasSubstr(c.why));
            EXPECT_THAT(lines_[0], HasSubstr(moved.string()));
            // The bad file is moved, not copied, and opening alone does not make a new one in its
            // place.
            EXPECT_FALSE(fs::exists(file_));
            EXPECT_EQ(read(moved), bytes);
            EXPECT_TRUE(store->entries().empty());
        }
        EXPECT_FALSE(fs::exists(file_.string() + ".bad.2"));

        // The fresh file made by the next save reads back cleanly.
        lines_.clear();
        auto store = open();
        store->setInt("Money", 5);
        ASSERT_TRUE(store->save());
        EXPECT_EQ(open()->getInt("Money"), 5);
        EXPECT_TRUE(lines_.empty());
    }
}

TEST_F(StoreFileTest, AFileHeldByAnotherProgramIsLeftInPlaceAndNotSavedOver) {
    {
        auto store = open();
        store->setInt("Money", 5);
        ASSERT_TRUE(store->save());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // An exclusive transaction shuts out readers as well as writers, so the store can neither load
    // the file nor save to it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto busy = open();
    busy->setInt("Money", 1);
    EXPECT_FALSE(busy->save());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // One line comes from the open and one from the refused save.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_THAT(lines_[0], HasSubstr("in use by another program"));
    // Being busy says nothing about the contents, so the file must not be treated as a bad one and
    // moved.
    EXPECT_FALSE(fs::exists(fs::path(file_) += ".bad"));
    EXPECT_EQ(open()->getInt("Money"), 5);
}

// Another program holding the file shows whether a save writes: it would wait, then fail.
TEST_F(StoreFileTest, ASaveWithNothingNewLeavesTheFileUntouched) {
    {
        auto store = open();
        store->setInt("Money", 5);
        ASSERT_TRUE(store->save());
    }
    // Opened before the lock is taken, so its values are already loaded when the file becomes
    // unavailable.
    auto store = open();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store->save()) << "read from the file, nothing new";
    store->setInt("Money", 5);  // the same value, but set: it is written
    EXPECT_FALSE(store->save());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(store->save()) << "the failed save's values are tried again";
    // The one line is from the save that failed; neither successful save reports anything.
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(StoreFileTest, OpeningToReadChangesNothingInTheFolder) {
    const auto report = [this](const std::string& line) { lines_.push_back(line); };
    // Unlike open(), which makes the folder and gives an empty store, reading needs a file that
    // exists and gives null without one.
    EXPECT_EQ(Store::openToRead(file_, report), nullptr);
    EXPECT_FALSE(fs::exists(file_.parent_path())) << "no folder made";
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0],
              "store: no stored settings in " + file_.parent_path().string() + " (no such folder)");
    lines_.clear();
    {
        auto store = open();
        store->setInt("Money", 5);
        ASSERT_TRUE(store->save());
    }
    EXPECT_EQ(Store::openToRead(file_, report)->getInt("Money"), 5);
    write(file_, "not a store at all");
    EXPECT_EQ(Store::openToRead(file_, report), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr(file_.string()));
    EXPECT_EQ(read(file_), "not a store at all");
    // The store file is the sole entry left: nothing was moved aside and no journal or lock file
    // was added.
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);
}

TEST_F(StoreFileTest, OneGameAtATimeHoldsTheDataFolder) {
    const fs::path folder = file_.parent_path();
    std::string error;
    {
        // The folder does not exist yet, so taking the lock also has to create it.
        const auto first = engine::FolderLock::take(folder, error);
        ASSERT_NE(first, nullptr) << error;
        // Both takes happen in one process, so the lock must hold between two owners there too. A
        // POSIX record lock taken with fcntl would not, since it belongs to the process.
        EXPECT_EQ(engine::FolderLock::take(folder, error), nullptr);
        EXPECT_EQ(error, "the data folder " + folder.string() + " is in use by another game");
    }
    EXPECT_NE(engine::FolderLock::take(folder, error), nullptr) << "let go with the first game";
}

TEST_F(StoreFileTest, TheLockNeverFollowsALinkAndSaysWhyAFolderCannotBeMade) {
    const fs::path folder = file_.parent_path();
    fs::create_directories(folder);
    const fs::path target = dir_ / "elsewhere";
    // The link sits where the lock file belongs. Opening it in the usual way to create the lock
    // would make a file at the target, outside the data folder.
    fs::create_symlink(target, folder / FolderLock::kFileName);
    std::string error;
    EXPECT_EQ(FolderLock::take(folder, error), nullptr);
    EXPECT_EQ(error, "the data folder " + folder.string() +
                         " cannot be locked (xmaspark.lock is a symbolic link)");
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));

    write(dir_ / "plain", "not a folder");
    EXPECT_EQ(FolderLock::take(dir_ / "plain" / "data", error), nullptr);
    EXPECT_THAT(error, HasSubstr("the data folder " + (dir_ / "plain" / "data").string() +
                                 " cannot be made (Not a directory)"));
}

// Rows the store cannot take are left out, each with its line, after the whole file is copied
// aside; every other value, the wallet among them, is read and saved on.
TEST_F(StoreFileTest, RowsItCannotTakeAreLeftOutAndTheRestIsKept) {
    fs::create_directories(file_.parent_path());
    // The value column has no declared type, so SQLite keeps '500' as text and Gold is not an
    // integer. Big does not fit 64 bits and is stored as a real number. Wide is 2^32, which fits
    // 64 bits but not an int, and cutting it down would give 0. Odd has two escape characters in
    // its key, which must be reported as visible \x1b text.
    sql(file_,
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
        "INSERT INTO settings VALUES('Money', 'int', 564), ('Flag', 'bool', 1),"
        "('Big', 'int', 99999999999999999999), ('Gold', 'int', '500'),"
        "('Wide', 'int', 4294967296), ('Privacy', 'string', 'true'),"
        "('Odd\x1b' || char(27), 'float', 'x');");
    // Takes the first name, so the copy has to go to ".bad.1" without touching this file.
    write(fs::path(file_) += ".bad", "an earlier bad file");
    const std::string bytes = read(file_);
    const fs::path copy = fs::path(file_) += ".bad.1";
    {
        auto store = open();
        EXPECT_EQ(store->getInt("Money"), 564);
        EXPECT_EQ(store->getString("Privacy"), "true");
        EXPECT_EQ(store->entries().size(), 2u);
        const std::string after = "; left out, the whole file is kept as " + copy.string();
        const std::string at = "store: " + file_.string() + ": key ";
        EXPECT_EQ(lines_,
                  (std::vector<std::string>{
                      at + "\"Flag\" has no valid value of type \"bool\"" + after,
                      at + "\"Big\" has no valid value of type \"int\"" + after,
                      at + "\"Gold\" has no valid value of type \"int\"" + after,
                      at + "\"Wide\" has no valid value of type \"int\"" + after,
                      at + "\"Odd\\x1b\\x1b\" has no valid value of type \"float\"" + after}));
        // Compared inside EXPECT_TRUE so that a mismatch does not print both binary files.
        EXPECT_TRUE(read(copy) == bytes);
        EXPECT_EQ(read(fs::path(file_) += ".bad"), "an earlier bad file");
        EXPECT_TRUE(store->save()) << "written without them, though nothing was set";
    }
    lines_.clear();
    auto again = open();
    // No complaint on the second open shows that the save really dropped the rejected rows from
    // the file.
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(again->getInt("Money"), 564);
    EXPECT_EQ(again->entries().size(), 2u);
}

TEST_F(StoreFileTest, FailedSaveReportsOneLineAndKeepsValues) {
    // A plain file where the store's folder should be.
    file_ = dir_ / "blocker" / Store::kFileName;
    write(dir_ / "blocker", "not a folder");
    auto store = open();
    store->setInt("Money", 3);
    EXPECT_FALSE(store->save());
    // Opening and saving together give one line, so the same broken folder is not reported twice.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr(file_.string()));
    EXPECT_EQ(store->getInt("Money"), 3);
}

// Opens every main file read-only, as for a file the game may not write (a test run as root may
// write any): SQLite then cannot roll back a hot journal and the file cannot be read.
class ReadOnlyMainFiles {
  public:
    // Copies the default VFS and changes its name and xOpen. base() runs here before the
    // registration below, whose last argument makes this copy the new default for connections that
    // name no VFS. The object must outlive connections opened through it, so declare it before the
    // stores that use it.
    ReadOnlyMainFiles() : vfs_(*base()) {
        vfs_.zName = "xp-read-only-main";
        vfs_.xOpen = &openFile;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ReadOnlyMainFiles() { sqlite3_vfs_unregister(&vfs_); }

  private:
    static sqlite3_vfs* base() {
        // Looked up once and kept. A lookup made while one of these objects is registered would
        // return that object's own VFS, and openFile would then call itself without end.
        static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
        return vfs;
    }
    static int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
        if (flags & SQLITE_OPEN_MAIN_DB) {
            // The create flag goes along with the read-write one, since SQLite allows creating
            // only together with writing. Journals and other files keep their flags.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // The flags really used come back through out, which is how SQLite learns that the file is
        // read-only.
        return base()->xOpen(base(), name, file, flags, out);
    }
    sqlite3_vfs vfs_;
};

TEST_F(StoreFileTest, AfterSaveTellsWhetherEachSaveReachedTheFile) {
    std::vector<bool> saves;
    auto good = open();
    good->setAfterSave([&](bool saved) { saves.push_back(saved); });
    good->setInt("Money", 3);
    ASSERT_TRUE(good->save());
    EXPECT_EQ(saves, std::vector<bool>{true});

    file_ = dir_ / "blocker" / Store::kFileName;
    write(dir_ / "blocker", "not a folder");
    auto bad = open();
    bad->setAfterSave([&](bool saved) { saves.push_back(saved); });
    bad->setInt("Money", 3);
    EXPECT_FALSE(bad->save());
    EXPECT_EQ(saves, (std::vector<bool>{true, false}));

    // A store whose file it must not write tells so as soon as it is listened to.
    file_ = dir_ / "data" / Store::kFileName;
    auto first = open();
    first->setInt("Money", 3);
    ASSERT_TRUE(first->save());
    // From here on new connections get the main file read-only: the store can still load it but
    // could not save, so the listener is told false before any save is tried.
    const ReadOnlyMainFiles readOnly;
    auto off = open();
    ASSERT_TRUE(off);
    off->setAfterSave([&](bool saved) { saves.push_back(saved); });
    EXPECT_EQ(saves, (std::vector<bool>{true, false, false}));
}

// A save cut short leaves a journal beside the file that is the only way back to the saved
// values. SQLite rolls such a journal back before it reads anything else; where it may not write
// the file, as here, the file cannot be read, which says nothing against its contents: both stay
// as they are and nothing is saved over them. A reader rolls the journal back while no game holds
// the folder.
TEST_F(StoreFileTest, AJournalThatCannotBeRolledBackLeavesTheFileInPlace) {
    constexpr int kKeys = 2000;  // many pages, more than the child's cache holds
    // 206 bytes for each of 2000 keys makes over 400,000 bytes of values, enough for the change to
    // reach the file before it is committed.
    const std::string saved = "before" + std::string(200, ' ');
    const auto key = [](int i) { return std::string("k").append(std::to_string(i)); };
    {
        auto store = open();
        for (int i = 0; i < kKeys; ++i) store->setString(key(i), saved);
        ASSERT_TRUE(store->save());
    }
    const std::string savedBytes = read(file_);
    // A fatal failure inside the helper would return from the helper alone; the macro makes it
    // stop this test as well.
    ASSERT_NO_FATAL_FAILURE(cutShortSave(file_));
    const fs::path journal = fs::path(file_) += "-journal";
    const std::string bytes = read(file_);
    const std::string journalBytes = read(journal);
    // Without this the rest would prove little: an unchanged file would hold the old values with
    // or without a roll back.
    ASSERT_TRUE(bytes != savedBytes) << "the change spilled into the file";
    ASSERT_FALSE(journalBytes.empty());

    {
        ReadOnlyMainFiles readOnly;
        auto store = open();
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0], "store: " + file_.string() +
                                 " could not be read (attempt to write a readonly database; the "
                                 "journal of a save cut short is beside it); it stays as it is "
                                 "and nothing will be saved");
        EXPECT_TRUE(store->entries().empty());
        store->setInt("Money", 5);
        EXPECT_FALSE(store->save());
        EXPECT_EQ(lines_.back(), "store: " + file_.string() + " not saved (it could not be read)");
    }
    // Neither the failed load nor the refused save may change a byte, as the pair is needed later
    // to get the values back.
    EXPECT_TRUE(read(file_) == bytes);
    EXPECT_TRUE(read(journal) == journalBytes);
    EXPECT_FALSE(fs::exists(fs::path(file_) += ".bad"));

    // While a game holds the folder, a reader says why it cannot read; then it rolls back.
    lines_.clear();
    const auto report = [this](const std::string& line) { lines_.push_back(line); };
    {
        std::string error;
        // Held to the end of the block. Rolling back writes to the file, so a reader must leave
        // the journal alone while the folder is in use.
        const auto game = FolderLock::take(file_.parent_path(), error);
        EXPECT_EQ(Store::openToRead(file_, report), nullptr);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_THAT(lines_[0], HasSubstr("holds a save that was cut short"));
        EXPECT_TRUE(read(journal) == journalBytes);
    }
    const auto reader = Store::openToRead(file_, report);
    ASSERT_NE(reader, nullptr) << lines_.back();
    // The full count and the old text show that the half-written change was undone and not merely
    // read around.
    EXPECT_EQ(reader->entries().size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(reader->getString(key(7)), saved);
    EXPECT_FALSE(fs::exists(journal)) << "used up by the roll back";
    EXPECT_EQ(lines_.size(), 1u);
}

// A journal beside a file that is no database goes with it, to a name whose journal is free.
TEST_F(StoreFileTest, AFileMovedAsideTakesItsJournalAlong) {
    fs::create_directories(file_.parent_path());
    write(file_, "not a store at all");
    const fs::path journal = fs::path(file_) += "-journal";
    write(journal, "");  // empty: SQLite has nothing to roll back, and leaves it
    const fs::path bad = fs::path(file_) += ".bad";
    const fs::path bad1 = fs::path(file_) += ".bad.1";
    // A journal with no ".bad" file next to it. Moving the file to ".bad" would pair it with this
    // foreign journal or overwrite it, so the name counts as taken and ".bad.1" is used.
    write(fs::path(bad) += "-journal", "left by an earlier run");
    auto store = open();
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_THAT(lines_[0], HasSubstr("moved aside to " + bad1.string()));
    EXPECT_EQ(read(bad1), "not a store at all");
    EXPECT_TRUE(fs::exists(fs::path(bad1) += "-journal"));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(fs::exists(bad));
    EXPECT_EQ(read(fs::path(bad) += "-journal"), "left by an earlier run");
    store->setInt("Money", 5);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(open()->getInt("Money"), 5);
}

// A child saves a new generation into ten keys over and over until it is killed at a random
// moment; the file must always open and hold one whole generation, never a mix.
TEST_F(StoreFileTest, KillDuringSaveLeavesOneWholeGeneration) {
    constexpr int kKills = 20;
    constexpr int kKeys = 10;
    // Appended: "k" + a temporary trips GCC 12's -Wrestrict at -O3.
    const auto key = [](int i) { return std::string("k").append(std::to_string(i)); };
    const unsigned seed = std::random_device{}();
    // Names the seed in failure messages so the same delays can be tried again, though the moment
    // a kill lands still depends on the machine.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int last = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = Store::open(file_, nullptr);
            // Carries on from the generation the last child left, so the numbers keep rising from
            // one kill to the next.
            const int start = store->getInt("k0");
            for (int gen = start + 1; gen < start + 100000; ++gen) {
                for (int i = 0; i < kKeys; ++i) store->setInt(key(i), gen);
                store->save();
            }
            // Leaves without running destructors or the rest of the test. A normal return would go
            // on to TearDown in the child and delete the folder the parent still uses.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        // The leading :: is needed because the loop counter is also called kill.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is gone, so its file locks are released before the parent opens
        // the store.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = open();
        // A save cut short by a kill is recovered on opening without a report, so any line here
        // means the file was found unusable.
        ASSERT_TRUE(lines_.empty()) << lines_[0];
        const int gen = store->getInt("k0");
        EXPECT_GE(gen, last);
        for (int i = 0; i < kKeys; ++i) {
            // Generation 0 means the child died before its first save was complete, and then not
            // one of the keys may exist.
            if (gen == 0) {
                EXPECT_FALSE(store->hasKey(key(i)));
            } else {
                EXPECT_EQ(store->getInt(key(i)), gen) << key(i);
            }
        }
        last = gen;
    }
    // At least one child must have completed a save, or the checks above would have looked at
    // empty stores and nothing else.
    EXPECT_GT(last, 0);
    EXPECT_FALSE(fs::exists(file_.string() + ".bad"));
}

}  // namespace
}  // namespace engine
