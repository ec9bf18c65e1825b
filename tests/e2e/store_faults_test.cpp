// The store on a bad day, as the game meets it: odd file and folder modes, journals that are not
// files, a file that cannot be moved, rows it cannot take. Whatever happens, the run says so on
// one line each and the wallet in the file is still there afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/support/Program.h"
#include "tests/support/CutShortSave.h"

namespace fs = std::filesystem;
using e2e::DataFolder;
using e2e::Result;

namespace {

constexpr uid_t kNobody = 65534;  // the other user the game runs as, by setpriv
// The ids must match kNobody, which the setups use for owners. Clearing the groups drops those
// root had, so group permissions of root cannot let the run through. The trailing space lets a
// command be appended directly.
constexpr const char* kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// A failed ASSERT leaves only this helper, not the test that called it, so a case would go on with
// the file as it then stands. Opening creates the file when it is missing, which savedStore relies
// on.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The value column has no declared type, so SQLite converts nothing on insert: the text '500'
// stays text even in a row whose type says int. The case about rows the store cannot take depends
// on that.
const char* kTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";

// A saved store holding the wallet among many keys (more pages than a small cache holds).
void savedStore(const fs::path& file) {
    // 564 is the amount the test looks for at the end of a case. The filler is 2000 values of 200
    // characters, so about 400,000 bytes before keys and overhead.
    std::string rows = "INSERT INTO settings VALUES('Money', 'int', 564)";
    for (int i = 0; i < 2000; ++i)
        rows += ", ('k" + std::to_string(i) + "', 'string', '" + std::string(200, 'x') + "')";
    sql(file, std::string(kTable) + rows + ";");
}

// The saved store after a game was killed mid-save.
void killedMidSave(const fs::path& file) {
    savedStore(file);
    cutShortSave(file);
}

// Gives an empty string for a missing file too, so a file absent both before and after a run
// compares as unchanged. A link is followed: for a linked store these are the bytes of the target.
std::string bytes(const fs::path& p) {
    if (!fs::is_regular_file(p)) return {};  // a FIFO would wait for a writer
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets the group to the same id as the owner. A file given to 0 is therefore reached by the other
// user through the "others" bits, and one given to kNobody through the owner bits. Changing owners
// needs root, so only cases marked anotherUser use this.
void give(const fs::path& p, uid_t owner, fs::perms mode) {
    ASSERT_EQ(chown(p.c_str(), owner, owner), 0) << p;
    fs::permissions(p, mode);
}

// Tries the cheapest condition first and stops at the first that fails, leaving the reason in why.
// On success why is left alone.
bool canRunAsAnotherUser(std::string& why) {
    if (geteuid() != 0) {
        why = "the test does not run as root, so it cannot run the game as another user";
        return false;
    }
    if (e2e::shell("command -v setpriv").status != 0) {
        why = "setpriv (util-linux) is not installed";
        return false;
    }
    // A clone in a private folder (mode 700, as mktemp -d makes) is out of the other user's reach.
    if (e2e::shell(std::string(kAsNobody) + "test -x " XP_EXE " -a -r " XP_SOURCE_DIR
                                            "/scenes/build.json")
            .status != 0) {
        why = "the user nobody cannot run " XP_EXE " or read " XP_SOURCE_DIR
              "/scenes (a folder above them is private); run the tests from a checkout others "
              "can read";
        return false;
    }
    return true;
}

}  // namespace

// Each case gets a fresh folder, so none depends on another. The fault is made, the program run
// once, then status, output and file bytes are checked before the fault is undone and the wallet
// read back by a second run. A refused store, journal, lock or folder makes a play run end with 2,
// and a store that cannot be saved makes it end with 3; the tool's refusals end with 1.
TEST(StoreFaults, EachIsOneLineAndTheWalletSurvives) {
    // The cases fill this by position, so a new field belongs at the end with a default, and
    // giving wallet means giving untouched first.
    struct Case {
        // Shown when a check fails, but also read by the loop: a name ending in "with a game on
        // the folder" makes the test hold the lock during the run.
        const char* name;
        bool anotherUser;  // the game runs as nobody: the fault needs modes root would ignore
        // Runs as root on an existing, empty data folder.
        std::function<void(const fs::path& data)> make;
        const char* command;  // "play" (a short run) or the tool's words
        int status;
        // Looked for as substrings in no particular order, so an entry may be just the start of a
        // longer message.
        std::vector<std::string> lines;  // each within the output, the data folder as @
        // Undoes the fault (as root) before the wallet is read back; null: nothing to undo.
        std::function<void(const fs::path& data)> mend;
        // Compared before mend runs, so that a mend cannot hide or cause a difference.
        bool untouched = false;  // the file's bytes are as they were after the run
        // False where there is no wallet to find or the store would still be refused at the read
        // back, as with a link that stays in place.
        bool wallet = true;      // the file holds the wallet
    };
    const auto store = [](const fs::path& d) { return d / "settings.db"; };
    // Setups and mends that more than one case shares, through another command or run.
    const auto linkToAnotherStore = [&](const fs::path& d) {
        // The target is a complete, valid store, so following the link would work; only a
        // deliberate refusal gives the expected output.
        savedStore(d / "other.db");
        fs::create_symlink(d / "other.db", store(d));
    };
    const auto fifo = [&](const fs::path& d) { ASSERT_EQ(mkfifo(store(d).c_str(), 0644), 0); };
    const auto readOnlyStore = [&](const fs::path& d) {  // the game's own, the file read-only
        // The folder stays writable for the game, so the mode of the file is the only obstacle.
        give(d, kNobody, fs::perms(0755));
        give(store(d), kNobody, fs::perms(0444));
    };
    const auto readOnlyAfterAKill = [&](const fs::path& d) {
        killedMidSave(store(d));
        readOnlyStore(d);
        // The += adds text to the last name, giving settings.db-journal, where / would give a path
        // below settings.db. The journal is writable to its owner, which leaves the store file's
        // mode as what prevents the rollback.
        give(fs::path(store(d)) += "-journal", kNobody, fs::perms(0644));
    };
    // Removes a link itself and not its target, and a folder only because it is empty. The read
    // back then finds the store without the odd journal.
    const auto removeJournal = [](const fs::path& d) { fs::remove(d / "settings.db-journal"); };
    const auto writable = [&](const fs::path& d) { fs::permissions(store(d), fs::perms(0644)); };
    const Case cases[] = {
        {"the journal is a folder",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             fs::create_directory(d / "settings.db-journal");
         },
         "play",
         2,
         {"store: @/settings.db-journal is a folder; nothing is read or written there"},
         removeJournal,
         true},
        {"the journal is a link",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             std::ofstream(d / "elsewhere") << "not a journal";
             fs::create_symlink(d / "elsewhere", d / "settings.db-journal");
         },
         "play",
         2,
         {"store: @/settings.db-journal is a symbolic link, which the store never follows; "
          "nothing is read or written there"},
         removeJournal,
         true},
        {"a dangling journal link before the first save",
         false,
         [&](const fs::path& d) {
             // There is no store yet, so the journal would be the first thing created. Opening it
             // through the link would make the target, which the loop checks for after the run.
             fs::create_symlink(d / "made-by-the-game", d / "settings.db-journal");
         },
         "play",
         2,
         {"store: @/settings.db-journal is a symbolic link, which the store never follows; "
          "nothing is read or written there"},
         nullptr,
         false,
         false},
        {"the store file is a link to another store",
         false,
         linkToAnotherStore,
         "play",
         2,
         {"store: @/settings.db is a symbolic link, which the store never follows; nothing is "
          "read or written there"},
         nullptr,
         true,
         false},
        {"the store file is a link to nowhere",
         false,
         [&](const fs::path& d) { fs::create_symlink(d / "made-by-the-game", store(d)); },
         "play",
         2,
         {"store: @/settings.db is a symbolic link, which the store never follows"},
         nullptr,
         false,
         false},
        {"store list of a linked store",
         false,
         linkToAnotherStore,
         "store list",
         1,
         {"store: @/settings.db is a symbolic link, which the store never follows"},
         nullptr,
         true,
         false},
        {"the store file is a FIFO",
         false,
         fifo,
         "play",
         2,
         {"store: @/settings.db is not a plain file (a FIFO); nothing is read or written there"},
         nullptr,
         false,
         false},
        {"store list of a FIFO",
         false,
         fifo,
         "store list",
         1,
         {"store: @/settings.db is not a plain file (a FIFO); nothing is read or written there"},
         nullptr,
         false,
         false},
        {"store list of values with control bytes",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             // The value imitates a second row: printed raw, its newline and tabs would show
             // "Money int 999999" on a line of its own, and the escape sequence would clear the
             // terminal. The expected output keeps it on one line, with the newline as \x0a, the
             // tabs as \x09 and the escape byte as \x1b, in the key as well.
             sql(store(d),
                 "INSERT INTO settings VALUES ('No\x1b[2Jte', 'string', "
                 "'a\nMoney\tint\t999999\x1b[2J')");
         },
         "store list",
         0,
         {"No\\x1b[2Jte\tstring\ta\\x0aMoney\\x09int\\x09999999\\x1b[2J\n"},
         nullptr,
         true},
        {"store get of a value with control bytes",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             sql(store(d), "INSERT INTO settings VALUES ('Note', 'string', 'a\nb\x1b[2J')");
         },
         "store get Note",
         0,
         {"a\\x0ab\\x1b[2J\n"},
         nullptr,
         true},
        {"the lock file is a link",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             // No mend is needed, because the loop removes the lock file before the read back.
             fs::create_symlink(d / "made-by-the-game", d / "xmaspark.lock");
         },
         "play",
         2,
         {"xmaspark: the data folder @ cannot be locked (xmaspark.lock is a symbolic link)"},
         nullptr},
        {"rows the store cannot take",
         false,
         [&](const fs::path& d) {
             savedStore(store(d));
             // Three mismatches between type and stored value: an integer under bool, text under
             // int, and a number beyond the 64-bit limit of 9223372036854775807, which SQLite
             // keeps as a floating-point value. The run still ends with 0, and just the first
             // message names the copy.
             sql(store(d),
                 "INSERT INTO settings VALUES ('Flag', 'bool', 1), ('Gold', 'int', '500'),"
                 "('Huge', 'int', 99999999999999999999)");
         },
         "play",
         0,
         {"store: @/settings.db: key \"Flag\" has no valid value of type \"bool\"; left out, the "
          "whole file is kept as @/settings.db.bad",
          "store: @/settings.db: key \"Gold\" has no valid value of type \"int\"; left out",
          "store: @/settings.db: key \"Huge\" has no valid value of type \"int\"; left out"},
         nullptr},
        {"store get right after a kill",
         false,
         [&](const fs::path& d) { killedMidSave(store(d)); },
         "store get Money",
         0,
         {"564"},
         nullptr},
        {"store get after a kill, with a game on the folder",
         false,
         [&](const fs::path& d) { killedMidSave(store(d)); },
         "store get Money",  // while the test holds the folder's lock as a game would
         1,
         {"store: @/settings.db holds a save that was cut short, which the game's next start "
          "rolls back; it cannot be read before"},
         nullptr},
        {"a bad file in a sticky folder, owned by another user",
         true,
         [&](const fs::path& d) {
             std::ofstream(store(d)) << "not a store, but someone's";
             // In a sticky folder a file can be renamed only by its owner, the folder's owner or
             // root. The game can therefore write this file but not move it aside, which gives
             // "Operation not permitted".
             give(d, 0, fs::perms::all | fs::perms::sticky_bit);
             give(store(d), 0, fs::perms(0666));
         },
         "play",
         3,
         {"store: @/settings.db is not a readable store (file is not a database); could not "
          "move it aside (Operation not permitted), so it stays in place; nothing will be saved",
          "store: @/settings.db not saved (it could not be moved aside)"},
         nullptr,
         true,
         false},
        {"a read-only file with the journal of a save cut short",
         true,
         readOnlyAfterAKill,
         "play",
         3,
         {"store: @/settings.db could not be read (attempt to write a readonly database; the "
          "journal of a save cut short is beside it); it stays as it is and nothing will be "
          "saved",
          "store: @/settings.db not saved (it could not be read)"},
         writable},
        {"a read-only folder with the journal of a save cut short",
         true,
         [&](const fs::path& d) {
             killedMidSave(store(d));
             // The folder still belongs to root, so the other user could not create the lock file;
             // making it here lets the run get as far as the store. All three files are writable,
             // which leaves the folder as the obstacle: a rollback ends by deleting the journal,
             // and that needs write permission on the folder.
             std::ofstream(d / "xmaspark.lock");
             for (const char* f : {"settings.db", "settings.db-journal", "xmaspark.lock"})
                 give(d / f, kNobody, fs::perms(0666));
         },
         "play",
         3,
         {"store: @/settings.db could not be read (disk I/O error; the journal of a save cut "
          "short is beside it); it stays as it is and nothing will be saved"},
         nullptr},
        {"a read-only file",
         true,
         [&](const fs::path& d) {
             savedStore(store(d));
             // With no journal beside it the file needs no rollback, so it can be read and only
             // saving is refused.
             readOnlyStore(d);
         },
         "play",
         3,
         {"store: @/settings.db cannot be saved (it is read-only); it is read, and stays as it is",
          "store: @/settings.db not saved (it is read-only)"},
         nullptr,
         true},
        {"store get of a read-only file with the journal of a save cut short",
         true,
         readOnlyAfterAKill,
         "store get Money",
         1,
         {"store: @/settings.db holds a save that was cut short, which cannot be rolled back "
          "while the file or its folder is read-only; it cannot be read before"},
         writable,
         true},
        {"a file the game may not open, in a folder it may write",
         true,
         [&](const fs::path& d) {
             savedStore(store(d));
             // The folder is open to all, so the game could move or replace the file although it
             // cannot open it. The untouched check proves that it does neither. Root ignores the
             // mode at the read back, so there is nothing to mend.
             give(d, 0, fs::perms::all);
             give(store(d), 0, fs::perms::none);
         },
         "play",
         3,
         {"store: @/settings.db could not be read (unable to open database file); it stays as "
          "it is and nothing will be saved"},
         nullptr,
         true},
        {"rows it cannot take where no copy can be made",
         true,
         [&](const fs::path& d) {
             savedStore(store(d));
             sql(store(d), "INSERT INTO settings VALUES ('Flag', 'bool', 1)");
             // The store itself is writable, but the copy would be a new file in root's folder.
             // The lock file is made beforehand so that the run does not stop at the lock instead.
             std::ofstream(d / "xmaspark.lock");
             give(store(d), kNobody, fs::perms(0666));
             give(d / "xmaspark.lock", kNobody, fs::perms(0666));
         },
         "play",
         3,
         {"store: @/settings.db holds 1 row(s) that cannot be read, and no copy of it could be "
          "made (Permission denied); nothing will be saved"},
         nullptr,
         true},
        {"a data folder that cannot be made",
         true,
         [](const fs::path&) {},
         "play in @/inside",
         2,
         {"xmaspark: the data folder @/inside cannot be made (Permission denied)"},
         nullptr},
    };
    std::string cannot;
    const bool anotherUser = canRunAsAnotherUser(cannot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reported and passed over, not failed, so the remaining cases still run where no other
        // user is available.
        if (c.anotherUser && !anotherUser) {
            std::cout << "skipped \"" << c.name << "\": " << cannot << '\n';
            continue;
        }
        DataFolder folder;
        const fs::path d = folder.path() / "data";
        fs::create_directory(d);
        // The other user has to pass through this parent to reach the data folder, whatever mode
        // it was made with.
        fs::permissions(folder.path(), fs::perms(0755));  // for the other user
        c.make(d);
        // Taken after the setup and before the run, so that only changes by the program count.
        const std::string before = bytes(store(d));
        const auto at = [&](std::string s) {
            // Replaces one mark per pass until none is left, since a line can hold several: the
            // message about "Flag" names both the store and its copy.
            for (std::size_t i; (i = s.find('@')) != std::string::npos;)
                s.replace(i, 1, d.string());
            return s;
        };
        std::string command = c.command, data = d.string();
        // Skips the eight characters of "play in ", so "play in @/inside" turns into the path of a
        // folder inside the data folder that does not exist yet.
        if (command.starts_with("play in ")) data = at(command.substr(8));
        std::string words = " --data " + data + " " + command;
        // Matches both forms of play. The words are replaced as a whole, so "play" itself never
        // reaches the program, while tool commands are passed on as written.
        if (command.starts_with("play")) {
            const fs::path script = folder.path() / "short.scenario";
            std::ofstream(script) << "wait 3.5\nexpect-scene 1\n";
            // Lets the other user read the script whatever the umask is.
            fs::permissions(script, fs::perms(0644));
            words = " --hide . --scenario " + script.string() + " --data " + data;
        }
        // A game on the folder holds its lock; so does the test, for the case that needs one.
        const bool gameOnFolder = std::string(c.name).ends_with("with a game on the folder");
        // O_CREAT because the setup leaves no lock file. The -1 for all other cases tells the code
        // below that there is nothing to close.
        const int lock =
            gameOnFolder ? ::open((d / "xmaspark.lock").c_str(), O_RDWR | O_CREAT, 0644) : -1;
        if (gameOnFolder) {
            // An flock lock belongs to this open of the file, so a separate open by the program
            // conflicts with it. LOCK_NB makes an unexpected holder fail the test instead of
            // hanging it.
            ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
        }
        const Result r = e2e::shell((c.anotherUser ? kAsNobody : "") + std::string(XP_EXE) + words);
        // Closing releases the lock, which must happen before the read back or that run would be
        // refused too.
        if (lock >= 0) ::close(lock);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const std::string& line : c.lines)
            EXPECT_NE(r.output.find(at(line)), std::string::npos) << at(line) << "\n" << r.output;
        if (c.untouched) {
            // Compared inside EXPECT_TRUE so that a failure does not print two files of several
            // hundred thousand bytes.
            EXPECT_TRUE(bytes(store(d)) == before) << "the file is as it was";
        }
        if (c.mend) c.mend(d);
        // The dangling links in the setups point at this name, so its existence means that one was
        // followed and written through.
        EXPECT_FALSE(fs::exists(d / "made-by-the-game"));
        // A case without a store file, such as the folder that cannot be made, has nothing to read
        // back.
        if (!c.wallet || !fs::exists(store(d))) continue;
        // The lock file may be a link here, which would stop the next run. Removing one that is
        // absent does nothing.
        fs::remove(d / "xmaspark.lock");
        // Runs as the test's own user even when the game ran as another. After a kill, this is
        // also where a journal still left over has to be rolled back for the wallet to be read.
        const Result wallet = e2e::run("--data " + d.string() + " store get Money");
        EXPECT_NE(wallet.output.find("564\n"), std::string::npos) << "the wallet is still there";
    }
}
