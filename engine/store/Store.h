#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

// The stored settings: int, float and string values by key, kept in memory and written to an
// SQLite file only by save(), in one transaction, so a kill mid-save leaves the previous save.
class Store {
  public:
    using Report = std::function<void(const std::string& line)>;  // one clear line per problem

    Store();  // in memory, no file: save() does nothing and returns true
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating folders as needed) the store file. Each problem is reported in one line.
    // - A file whose contents are not a store (not a database, corrupt, another schema) is moved
    //   aside to a free name next to it (settings.db.bad, settings.db.bad.1, ...), and the store
    //   starts empty; the next save creates a fresh file. The journal of a save cut short goes
    //   with it (settings.db.bad-journal), so that opening the moved file still rolls that save
    //   back. When the file or its journal cannot be moved, they stay in place and this store
    //   never saves.
    // - A file that cannot be read for any other reason (no access, read-only with a journal to
    //   roll back, a journal that is a folder, I/O), or that another program holds past a short
    //   wait, is left in place; the store starts empty and never saves over it.
    // - Rows it cannot take (an unknown type, a value not of its type) are left out, one line
    //   each, after a copy of the whole file is kept under a free name as above; the other rows
    //   are read and the next save writes the file without them. Without that copy, this store
    //   never saves.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, Report report);
    // Opens the store file only to read it. A missing or unreadable file is reported in one line
    // and gives null; rows it cannot take are reported, one line each, and left out. Nothing in
    // the folder changes, except that a save cut short is rolled back (as the game's start would)
    // when no game holds the folder; while one does, that is reported and null returned.
    static std::unique_ptr<Store> openToRead(const std::filesystem::path& file, Report report);
    // $XDG_DATA_HOME/xmaspark, else $HOME/.local/share/xmaspark; empty when neither is set.
    static std::filesystem::path defaultDataDir();
    static constexpr const char* kFileName = "settings.db";

    int getInt(std::string_view key) const;             // 0 when absent
    float getFloat(std::string_view key) const;         // 0.0 when absent
    std::string getString(std::string_view key) const;  // "" when absent
    // Each creates or replaces the key, whatever type it had.
    void setInt(std::string_view key, int v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);
    bool hasKey(std::string_view key) const;
    // getInt(key) + delta, stopping at the int limits, stored as an int; returns the new value.
    int addInt(std::string_view key, int delta);
    // Writes every current value to the file in one transaction. On failure reports one line and
    // returns false; the values stay in memory. With nothing new since the file was read or last
    // written, the file already holds every value: it is left untouched and true returned.
    bool save();
    // Whether any save so far did not reach the file (a later one may have).
    bool aSaveFailed() const { return saveFailed_; }
    // Runs after each save of a store with a file, with whether it reached the file (the browser
    // then copies the file to lasting storage; the window tells the player when it did not).
    // A store that never saves (its file could not be used) tells so at once, too.
    void setAfterSave(std::function<void(bool saved)> afterSave) {
        afterSave_ = std::move(afterSave);
        if (afterSave_ && keepOff_) afterSave_(false);
    }
    // Whether a value changed since the last save that reached the file.
    bool hasUnsaved() const { return unsaved_; }

    struct Entry {
        std::string key;
        enum class Type { Int, Float, String } type;
        std::string text;  // plain decimal form for numbers
    };
    std::vector<Entry> entries() const;  // sorted by key
    // The type of the value at the key; none when absent.
    std::optional<Entry::Type> typeOf(std::string_view key) const;

    const std::filesystem::path& file() const { return file_; }  // empty for the in-memory store

  private:
    using Value = std::variant<int, float, std::string>;

    Store(std::filesystem::path file, Report report);
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    bool connect(int flags, std::string& error);
    bool load(std::string& error, std::vector<std::string>& badRows);
    void moveAside(const std::string& what);
    void setRowsAside(const std::vector<std::string>& rows);
    static constexpr int kBusyMilliseconds = 500;
    void fail(const std::string& line) const;
    void failSave(const std::string& line);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path file_;
    Report report_;
    std::function<void(bool saved)> afterSave_;
    bool unsaved_ = false;
    bool inFile_ = false;  // the file holds every value as it was when read or last saved
    sqlite3* db_ = nullptr;
    bool saveFailed_ = false;
    int fault_ = 0;  // SQLite's (extended) result when the file could not be opened or read
    const char* keepOff_ = nullptr;  // why this store never writes its file, when it must not
};

// Held for a game's life on its data folder, so that a second game on the same folder stops
// before it reads or writes any of the first one's settings.
class FolderLock {
  public:
    // Null, with `error` set to one line, when another process holds the folder, or the folder
    // or its lock file (never followed when it is a link) cannot be made.
    static std::unique_ptr<FolderLock> take(const std::filesystem::path& dir, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    static constexpr const char* kFileName = "xmaspark.lock";

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
