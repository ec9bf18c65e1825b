#include "engine/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Charconv.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Indexed like Store::Value.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

int truncateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// Shortest text that reads back as the same float, without an exponent.
std::string floatText(float f) {
    char text[64];  // the longest, the smallest negative subnormal, takes 48
    const auto result = std::to_chars(text, text + sizeof text, f, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

// SQLite's rollback journal beside a store file (the store never turns on a write-ahead log).
fs::path journalOf(fs::path file) {
    file += "-journal";
    return file;
}

bool present(const fs::path& p) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(p, ignored));
}

// Why the store must not use what lies at `p` (never followed when it is a link), or "" for a
// plain file or nothing at all.
std::string notPlain(const fs::path& p) {
    std::error_code ignored;
    switch (fs::symlink_status(p, ignored).type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return "";
        case fs::file_type::symlink:
            return "is a symbolic link, which the store never follows";
        case fs::file_type::directory:
            return "is a folder";
        case fs::file_type::fifo:
            return "is not a plain file (a FIFO)";
        default:
            return "is not a plain file";
    }
}

// The line for a store file or journal the store refuses to touch, or "" when both are usable.
std::string refusal(const fs::path& file) {
    for (const fs::path& p : {file, journalOf(file)})
        if (const std::string why = notPlain(p); !why.empty())
            return "store: " + p.string() + " " + why + "; nothing is read or written there";
    return "";
}

// Renames `from` to `to` unless `to` exists (then fails with EEXIST).
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no such rename; the page is the only one writing there.
    std::error_code ignored;
    if (fs::exists(to, ignored)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
#else
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

// Copies `from` to `to` unless `to` exists (then fails with EEXIST); never follows a link at
// `to`, and leaves nothing there when the copy fails.
int copyNoReplace(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return -1;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        const int cause = errno;
        ::close(in);
        errno = cause;
        return -1;
    }
    bool copied = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            copied = false;
            break;
        }
        for (ssize_t done = 0; copied && done < n;) {
            const ssize_t wrote = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (wrote < 0 && errno != EINTR) copied = false;
            if (wrote > 0) done += wrote;
        }
        if (!copied) break;
    }
    if (copied && ::fsync(out) != 0) copied = false;
    const int cause = errno;
    ::close(in);
    ::close(out);
    if (copied) return 0;
    ::unlink(to.c_str());
    errno = cause;
    return -1;
}

// Puts the store file under the first free name beside it (settings.db.bad, settings.db.bad.1,
// ...) with `place`, a rename or a copy that fails with EEXIST where the name is taken. Returns
// the name, or an empty path with `cause` set to the error.
template <class Place>
fs::path placeAside(const fs::path& file, Place place, int& cause) {
    for (int i = 0;; ++i) {
        fs::path dest = file;
        dest += i == 0 ? ".bad" : ".bad." + std::to_string(i);
        // A journal already under the new name would be taken for the placed file's own.
        if (present(journalOf(dest))) continue;
        if (place(dest) == 0) return dest;
        // Never replaces an earlier bad file.
        if (errno != EEXIST) {
            cause = errno;
            return {};
        }
    }
}

// What lies beside a file that could not be read, when that may be why (a journal that is not
// a plain file is refused before).
std::string journalNote(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(fs::symlink_status(journalOf(file), ignored))
               ? "; the journal of a save cut short is beside it"
               : "";
}

// SQLite's answers that say the file's contents are not a store of ours. Every other failure
// (no access, read-only, I/O, a journal that cannot be used) says nothing about the contents.
bool contentsBad(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_SCHEMA;
}

}  // namespace

Store::Store() = default;

Store::Store(fs::path file, Report report) : file_(std::move(file)), report_(std::move(report)) {}

Store::~Store() {
    sqlite3_close_v2(db_);
}

std::unique_ptr<Store> Store::open(const fs::path& file, Report report) {
    std::unique_ptr<Store> store(new Store(file, std::move(report)));
    if (const std::string refused = refusal(file); !refused.empty()) {
        store->fail(refused);
        return nullptr;
    }
    std::error_code ignored;  // a folder that cannot be made shows up as a failed save
    fs::create_directories(file.parent_path(), ignored);
    // A missing file stays missing until the first save.
    if (!fs::exists(fs::symlink_status(file, ignored))) {
        store->fresh_ = true;
        return store;
    }
    std::string error;
    std::vector<std::string> badRows;
    if (store->connect(SQLITE_OPEN_READWRITE, error) && store->load(error, badRows)) {
        if (!badRows.empty()) store->setRowsAside(badRows);
        store->checkWritable();
        return store;
    }
    store->values_.clear();
    sqlite3_close_v2(store->db_);
    store->db_ = nullptr;
    const std::string where = "store: " + file.string();
    const int code = store->fault_ & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another program holds the file: it is not bad, and saving over it would lose it.
        store->keepOff_ = "in use by another program";
        store->fail(where + " is in use by another program (" + error + "); nothing will be saved");
    } else if (contentsBad(store->fault_)) {
        store->moveAside(error);
    } else {
        // The values may all be there, beyond what stopped the reading: a save would lose them.
        store->keepOff_ = "it could not be read";
        store->fail(where + " could not be read (" + error + journalNote(file) +
                    "); it stays as it is and nothing will be saved");
    }
    return store;
}

std::unique_ptr<Store> Store::openToRead(const fs::path& file, Report report) {
    std::unique_ptr<Store> store(new Store(file, std::move(report)));
    const fs::path folder = file.parent_path();
    if (const std::string refused = refusal(file); !refused.empty()) {
        store->fail(refused);
        return nullptr;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        const auto kind = fs::status(folder, ec).type();
        store->fail("store: no stored settings in " + folder.string() +
                    (kind == fs::file_type::not_found   ? " (no such folder)"
                     : kind != fs::file_type::directory ? " (not a folder)"
                                                        : " (no " + std::string(kFileName) + ")"));
        return nullptr;
    }
    std::string error;
    std::vector<std::string> badRows;
    bool read = store->connect(SQLITE_OPEN_READONLY, error) && store->load(error, badRows);
    if (!read && store->fault_ == SQLITE_READONLY_ROLLBACK) {
        // A save cut short left its journal, which must be rolled back before anything reads the
        // file. A game does that when it starts; so does this, while no game holds the folder.
        std::string busy;
        const auto lock = FolderLock::take(folder, busy);
        if (lock) {
            sqlite3_close_v2(store->db_);
            store->db_ = nullptr;
            store->values_.clear();
            badRows.clear();
            read = store->connect(SQLITE_OPEN_READWRITE, error) && store->load(error, badRows);
        }
        if (!read) {
            // Rolling back writes the file and removes the journal: only a game that may write
            // both can do it.
            const bool writable = ::access(file.c_str(), W_OK) == 0 &&
                                  ::access((folder.empty() ? "." : folder.c_str()), W_OK) == 0;
            store->fail("store: " + file.string() + " holds a save that was cut short, " +
                        (!writable ? std::string("which cannot be rolled back while the file or "
                                                 "its folder is read-only")
                         : lock    ? "which could not be rolled back (" + error + ")"
                                   : std::string("which the game's next start rolls back")) +
                        "; it cannot be read before");
            return nullptr;
        }
    }
    if (!read) {
        store->fail("store: " + file.string() + " could not be read (" + error + journalNote(file) +
                    ")");
        return nullptr;
    }
    for (const auto& row : badRows) store->fail("store: " + file.string() + ": " + row);
    return store;
}

fs::path Store::defaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return fs::path(data) / "xmaspark";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "xmaspark";
    }
    return {};
}

bool Store::connect(int flags, std::string& error) {
    // Checked before, and again here: a link put in place since is not followed either.
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        return true;
    }
    fault_ = db_ ? sqlite3_extended_errcode(db_) : rc;
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
}

bool Store::load(std::string& error, std::vector<std::string>& badRows) {
    const auto failed = [&](int code) {
        fault_ = code;
        error = sqlite3_errmsg(db_);
        return false;
    };
    // Reading also rolls back what a save that was cut short left in the journal.
    Statement count;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &count.stmt, nullptr) !=
            SQLITE_OK ||
        sqlite3_step(count.stmt) != SQLITE_ROW)
        return failed(sqlite3_extended_errcode(db_));
    // No table at all: the first save was cut short before it committed.
    if (sqlite3_column_int(count.stmt, 0) == 0) return true;

    Statement rows;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows.stmt, nullptr) !=
        SQLITE_OK) {
        // No such table or column: a database, but not a store of ours.
        const int code = sqlite3_extended_errcode(db_);
        return failed(code == SQLITE_ERROR ? SQLITE_SCHEMA : code);
    }
    int rc;
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(rows.stmt, 0));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 1));
        const std::string type = typeText ? typeText : "";
        const int stored = sqlite3_column_type(rows.stmt, 2);
        if (type == "int" && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(rows.stmt, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            values_.emplace(std::move(key),
                            stored == SQLITE_NULL
                                ? NAN
                                : static_cast<float>(sqlite3_column_double(rows.stmt, 2)));
            continue;
        } else if (type == "string" && stored == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.stmt, 2));
            values_.emplace(std::move(key),
                            std::string(text ? text : "", sqlite3_column_bytes(rows.stmt, 2)));
            continue;
        }
        badRows.push_back("key " + quoteInput(key) + " has no valid value of type " +
                          quoteInput(type));
    }
    if (rc != SQLITE_DONE) return failed(sqlite3_extended_errcode(db_));
    inFile_ = badRows.empty();
    return true;
}

void Store::checkWritable() {
    if (keepOff_) return;
    // SQLite opens a file it may not write read-only without a word; each save would fail.
    const fs::path folder = file_.parent_path();
    if (sqlite3_db_readonly(db_, "main") == 1) {
        keepOff_ = "it is read-only";
    } else if (::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) !=
               0) {
        keepOff_ = "its folder is read-only";  // a save writes its journal there
    } else {
        return;
    }
    fail("store: " + file_.string() + " cannot be saved (" + keepOff_ +
         "); it is read, and stays as it is");
}

void Store::setRowsAside(const std::vector<std::string>& rows) {
    const std::string where = "store: " + file_.string();
    int cause = 0;
    const fs::path copy = placeAside(
        file_, [this](const fs::path& to) { return copyNoReplace(file_, to); }, cause);
    if (copy.empty()) {
        // The good rows are here to play with, but a save would drop the others for good.
        keepOff_ = "its rows that cannot be read could not be kept aside";
        fail(where + " holds " + std::to_string(rows.size()) +
             " row(s) that cannot be read, and no copy of it could be made (" +
             std::strerror(cause) + "); nothing will be saved");
        return;
    }
    // The next save writes the file without them (inFile_ is false).
    for (const auto& row : rows)
        fail(where + ": " + row + "; left out, the whole file is kept as " + copy.string());
}

void Store::moveAside(const std::string& what) {
    const std::string problem =
        "store: " + file_.string() + " is not a readable store (" + what + ")";
    int cause = 0;
    const fs::path dest = placeAside(
        file_, [this](const fs::path& to) { return renameNoReplace(file_, to); }, cause);
    if (dest.empty()) {
        // Saving would write a fresh store over the one that could not be moved.
        keepOff_ = "it could not be moved aside";
        fail(problem + "; could not move it aside (" + std::strerror(cause) +
             "), so it stays in place; nothing will be saved");
        return;
    }
    // The journal follows under the name SQLite looks for beside the new one, so that opening
    // the moved file rolls back the save that was cut short. Left here, it would be deleted as
    // soon as the next save made a fresh file.
    const fs::path journal = journalOf(file_);
    if (present(journal) && renameNoReplace(journal, journalOf(dest)) != 0) {
        const std::string journalCause = std::strerror(errno);
        // The file goes back beside it, and no fresh file is ever made there.
        const bool back = renameNoReplace(dest, file_) == 0;
        keepOff_ = "its journal could not be moved aside";
        fail(problem + "; could not move its journal " + journal.string() + " with it (" +
             journalCause + "), " +
             (back ? "so both stay in place" : "the file is at " + dest.string()) +
             "; nothing will be saved");
        return;
    }
    fail(problem + "; moved aside to " + dest.string() + ", starting empty");
}

void Store::failSave(const std::string& line) {
    saveFailed_ = true;
    fail(line);
    if (afterSave_) afterSave_(false);
}

void Store::fail(const std::string& line) const {
    if (report_) report_(line);
}

// Every value in one transaction of `db`: the settings table made anew.
bool Store::writeValues(sqlite3* db, std::string& error) const {
    const auto exec = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(db);
        return false;
    };
    if (!exec("BEGIN IMMEDIATE") || !exec(kSchema) || !exec("DELETE FROM settings")) return false;
    Statement insert;
    if (sqlite3_prepare_v2(db, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &insert.stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    for (const auto& [key, value] : values_) {
        sqlite3_bind_text(insert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert.stmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(insert.stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(insert.stmt, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(insert.stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(insert.stmt) != SQLITE_DONE) {
            error = sqlite3_errmsg(db);
            return false;
        }
        sqlite3_reset(insert.stmt);
    }
    return exec("COMMIT");
}

// The first save of a fresh install: the whole file is written beside its place without a
// journal or a sync, synced once, and renamed into place. A kill before the rename leaves no
// store, as before the save; after it, the whole store. (A journal would cost four syncs.)
bool Store::writeFresh(std::string& error) {
    fs::path draft = file_;
    draft += ".new";
    ::unlink(draft.c_str());  // a first save cut short; never read
    const int fd = ::open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = draft.string() + ": " + std::strerror(errno);
        return false;
    }
    sqlite3* db = nullptr;
    bool written = sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                                   nullptr) == SQLITE_OK &&
                   sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                                nullptr, nullptr) == SQLITE_OK;
    if (!written) error = db ? sqlite3_errmsg(db) : "out of memory";
    written = written && writeValues(db, error);
    sqlite3_close_v2(db);
    if (written && ::fdatasync(fd) != 0) {
        error = std::strerror(errno);
        written = false;
    }
    ::close(fd);
    if (written && renameNoReplace(draft, file_) != 0) {
        error = std::strerror(errno);
        written = false;
    }
    if (!written) ::unlink(draft.c_str());
    return written;
}

bool Store::save() {
    if (file_.empty()) return true;
    // Leaving the app or ending a run with nothing new writes nothing (no disk sync either).
    if (inFile_ && !unsaved_) return true;
    std::string error;
    if (keepOff_) {
        failSave("store: " + file_.string() + " not saved (" + keepOff_ + ")");
        return false;
    }
    if (!db_ && fresh_) {
        if (!writeFresh(error)) {
            failSave("store: " + file_.string() + " not saved (" + error + ")");
            return false;
        }
        fresh_ = false;
    } else {
        if (!db_ && !connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) {
            failSave("store: " + file_.string() + " not saved (" + error + ")");
            return false;
        }
        if (!writeValues(db_, error)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            failSave("store: " + file_.string() + " not saved (" + error + ")");
            return false;
        }
    }
    unsaved_ = false;
    inFile_ = true;
    if (afterSave_) afterSave_(true);
    return true;
}

const Store::Value* Store::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Store::set(std::string_view key, Value v) {
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(v);
    } else {
        values_.emplace(std::string(key), std::move(v));
    }
    unsaved_ = true;
}

int Store::getInt(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return 0;
    if (const int* i = std::get_if<int>(v)) return *i;
    if (const float* f = std::get_if<float>(v)) return truncateToInt(*f);
    return 0;
}

float Store::getFloat(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return 0.0f;
    if (const float* f = std::get_if<float>(v)) return *f;
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return 0.0f;
}

std::optional<Store::Entry::Type> Store::typeOf(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (std::holds_alternative<int>(*v)) return Entry::Type::Int;
    if (std::holds_alternative<float>(*v)) return Entry::Type::Float;
    return Entry::Type::String;
}

std::string Store::getString(std::string_view key) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string();
}

void Store::setInt(std::string_view key, int v) {
    set(key, v);
}
void Store::setFloat(std::string_view key, float v) {
    set(key, v);
}
void Store::setString(std::string_view key, std::string_view v) {
    set(key, std::string(v));
}

bool Store::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

int Store::addInt(std::string_view key, int delta) {
    // A wallet must never wrap around to a negative amount.
    const int sum = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(getInt(key)) + delta, INT_MIN, INT_MAX));
    setInt(key, sum);
    return sum;
}

std::vector<Store::Entry> Store::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Entry e{key, static_cast<Entry::Type>(value.index()), {}};
        if (const int* i = std::get_if<int>(&value)) {
            e.text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            e.text = floatText(*f);
        } else {
            e.text = std::get<std::string>(value);
        }
        result.push_back(std::move(e));
    }
    return result;
}

std::unique_ptr<FolderLock> FolderLock::take(const fs::path& dir, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)dir;
    (void)error;
    return std::unique_ptr<FolderLock>(new FolderLock(-1, -1));  // one page owns its storage
#else
    std::error_code made;
    fs::create_directories(dir, made);
    if (made) {
        error = "the data folder " + dir.string() + " cannot be made (" + made.message() + ")";
        return nullptr;
    }
    // The folder itself is locked first: removing the lock file must not let a second game in.
    // Where the file system cannot lock a folder (NFS locks need a file open for writing), the
    // lock file's lock holds alone.
    int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(folder);
        folder = -1;
        if (cause == EWOULDBLOCK) {
            error = "the data folder " + dir.string() + " is in use by another game";
            return nullptr;
        }
    }
    const fs::path file = dir / kFileName;
    // A link there would have the game make or lock a file wherever it points.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (folder >= 0) ::close(folder);
        error = "the data folder " + dir.string() + " cannot be locked (" +
                (errno == ELOOP ? std::string(kFileName) + " is a symbolic link"
                                : std::string(std::strerror(errno))) +
                ")";
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        if (folder >= 0) ::close(folder);
        error = cause == EWOULDBLOCK
                    ? "the data folder " + dir.string() + " is in use by another game"
                    : "the data folder " + dir.string() + " cannot be locked (" +
                          std::strerror(cause) + ")";
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, folder));
#endif
}

FolderLock::~FolderLock() {
    // Closing lets go of the locks.
    if (fd_ >= 0) ::close(fd_);
    if (folder_ >= 0) ::close(folder_);
}

}  // namespace engine
