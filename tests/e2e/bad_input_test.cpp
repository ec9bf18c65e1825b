// The tools' bad inputs: each gives one short line naming the fault, with the bad words cut to
// an excerpt and their control bytes escaped, and a non-zero exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/support/Program.h"

namespace fs = std::filesystem;
using e2e::DataFolder;
using e2e::Result;

// Runs the real program through a shell once per table row, each time in a folder of its own. The
// '@' marks let the table name paths that are known only at run time: they are filled in for the
// arguments and for the expected words, but not inside the scenario or profile text. The output is
// then checked for its status, for a piece of the message and for its overall size and shape.
TEST(BadInput, OneShortEscapedLineAndAStatus) {
    // 10 << 20 is 10,485,760 bytes. That is under the 16 MiB limit tested further down, so these
    // inputs are not refused for their size and have to be cut where they are quoted.
    const std::string huge(10 << 20, 'w');  // a 10 MB word
    struct Case {
        const char* name;
        std::string scenario;  // written to @s (empty: none)
        std::string profile;   // written to @p (empty: none)
        std::string args;      // @ is the test's folder
        int status;
        std::string said;
    };
    // In the inputs \x1b is the raw escape byte; \\x1b in the expected words is four printable
    // characters. The raw-string profiles hold JSON escapes instead, which turn into control bytes
    // only when the JSON is parsed. A C++ \x takes in all the hex digits that follow, so a new
    // case must not put a digit or a letter from a to f straight after \x1b.
    const Case cases[] = {
        {"a profile key with a newline", "wait 1\n", R"({"admob\n": {}})",
         "--scenario @s --profile @p --data @d", 2,
         "@p: admob\\x0a: unknown network (admob, applovin, orvia)"},
        {"a profile key with an escape", "wait 1\n", R"({"admob": {"ban\u001bner": {}}})",
         "--scenario @s --profile @p --data @d", 2, "@p: admob.ban\\x1bner: unknown field"},
        {"a profile key of 10 MB", "wait 1\n", "{\"admob\": {\"" + huge + "\": 1}}",
         "--scenario @s --profile @p --data @d", 2, "@p: admob.www"},
        {"a profile value of 10 MB", "wait 1\n",
         "{\"admob\": {\"banner\": {\"fillRate\": \"" + huge + "\"}}}",
         "--scenario @s --profile @p --data @d", 2,
         "@p: admob.banner.fillRate: expected a number from 0 to 1, found \"www"},
        {"a profile cut off in a 10 MB string", "wait 1\n", "{\"admob\": \"" + huge,
         "--scenario @s --profile @p --data @d", 2, "@p: not valid JSON: "},
        {"a viewer word with an escape", "viewer wa\x1btch\n", "", "--scenario @s --data @d", 2,
         "@s:1: expected watch, skip, close SECONDS or click, found \"wa\\x1btch\""},
        {"a viewer's seconds with an escape", "viewer close 2\x1b\n", "", "--scenario @s --data @d",
         2, "@s:1: close needs a number of seconds of 0 or more, found \"2\\x1b\""},
        {"an ads network with an escape", "ads ad\x1bmob banner fill\n", "",
         "--scenario @s --data @d", 2, "@s:1: unknown network \"ad\\x1bmob\""},
        {"an ads format with an escape", "ads admob ban\x1bner fill\n", "",
         "--scenario @s --data @d", 2, "@s:1: unknown format \"ban\\x1bner\""},
        {"an ads outcome with an escape", "ads admob banner fi\x1bll\n", "",
         "--scenario @s --data @d", 2, "@s:1: \"fi\\x1bll\" is no outcome of admob banner"},
        {"an ads count with an escape", "ads admob banner fill x\x1b\n", "",
         "--scenario @s --data @d", 2, "found \"x\\x1b\""},
        {"an ads outcome of 10 MB", "ads admob banner " + huge + "\n", "",
         "--scenario @s --data @d", 2, "@s:1: \"www"},
        {"a viewer word of 10 MB", "viewer " + huge + "\n", "", "--scenario @s --data @d", 2,
         "found \"www"},
        {"a command of 10 MB", huge + "\n", "", "--scenario @s --data @d", 2,
         "@s:1: unknown command \"www"},
        {"a number of 10 MB", "wait " + huge + "\n", "", "--scenario @s --data @d", 2,
         "@s:1: SECONDS must be a number, found \"www"},
        {"an expect with an escape", "expect-store Mo\x1bney 5\x1b\n", "",
         "--scenario @s --data @d", 1,
         "@s:1: expected store \"Mo\\x1bney\" = 5\\x1b, found absent"},
        {"an expect of 10 MB", "frames 1\nexpect-text Title \"" + huge + "\"\n", "",
         "--scenario @s --data @d --hide .", 1, "@s:2: expected \"Title\" to read \"www"},
        {"store list of a plain file", "", "", "--data @s store list", 1,
         "store: no stored settings in @s (not a folder)"},
        {"store list of a missing folder", "", "", "--data @missing store list", 1,
         "store: no stored settings in @missing (no such folder)"},
        {"store list with no data folder", "", "", "store list", 2,
         "xmaspark: no data folder: HOME and XDG_DATA_HOME are not set; name one with --data DIR"},
        {"a run with no data folder", "wait 1\n", "", "--scenario @s", 2,
         "xmaspark: no data folder: HOME and XDG_DATA_HOME are not set; name one with --data DIR"},
        // Files that are not plain files are refused before a byte is read, never waited on.
        {"a scenario that is a FIFO", "", "", "--scenario @fifo --data @d", 2,
         "@fifo: not a plain file (a FIFO)"},
        {"a profile that is a FIFO", "wait 1\n", "", "--scenario @s --profile @fifo --data @d", 2,
         "@fifo: not a plain file (a FIFO)"},
        {"a scenario's profile line naming a FIFO", "profile fifo\nwait 1\n", "",
         "--scenario @s --data @d", 2, "@fifo: not a plain file (a FIFO)"},
        {"a report that is a FIFO", "", "", "report @fifo", 2, "@fifo: not a plain file (a FIFO)"},
        {"a scenario that is a device", "", "", "--scenario /dev/zero --data @d", 2,
         "/dev/zero: not a plain file (a device)"},
        {"a scenario's profile line naming a device", "profile /dev/zero\nwait 1\n", "",
         "--scenario @s --data @d", 2, "/dev/zero: not a plain file (a device)"},
        {"a scenario past the size limit", "#" + std::string(16 << 20, 'w') + "\n", "",
         "--scenario @s --data @d", 2, "@s: larger than 16 MiB"},
        {"a profile past the size limit", "wait 1\n", "{\"" + std::string(16 << 20, 'w') + "\": 1}",
         "--scenario @s --profile @p --data @d", 2, "@p: larger than 16 MiB"},
        {"a build list that is a FIFO", "wait 1\n", "", "--scenario @s --scenes @fifos --data @d",
         2, "@fifos/build.json: not a plain file (a FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because mkfifo fails on a path that already exists and the
        // cases could not share one folder.
        DataFolder folder;
        const std::string at = folder.path().string() + "/";
        // Replaces each '@' with the folder and its slash, so with a folder /tmp/t "@s:1:" becomes
        // "/tmp/t/s:1:". The index then moves past the inserted text: a folder path that itself
        // held an '@' would otherwise be expanded without end.
        const auto place = [&](std::string s) {
            for (std::size_t i = 0; (i = s.find('@', i)) != std::string::npos; i += at.size())
                s.replace(i, 1, at);
            return s;
        };
        fs::create_directory(folder.path() / "d");
        fs::create_directory(folder.path() / "fifos");
        // Opening a FIFO for reading normally blocks until a writer appears, and there is none
        // here, so a tool that simply opened it would hang the test instead of failing it.
        ASSERT_EQ(mkfifo((folder.path() / "fifo").c_str(), 0644), 0);
        ASSERT_EQ(mkfifo((folder.path() / "fifos" / "build.json").c_str(), 0644), 0);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the program starts. With an empty scenario this still leaves an empty file at @s,
        // which the "store list of a plain file" case needs.
        std::ofstream(folder.path() / "s") << c.scenario;
        if (!c.profile.empty()) std::ofstream(folder.path() / "p") << c.profile;
        // Rows without --data run with both variables unset, so the "no data folder" message does
        // not depend on the environment of whoever runs the tests.
        const bool noData = c.args.find("--data") == std::string::npos;
        const Result r = e2e::shell((noData ? "env -u HOME -u XDG_DATA_HOME " : "") +
                                    std::string(XP_EXE) + " " + place(c.args));
        // Failure messages print at most 400 characters, or a tool that echoed a huge word would
        // flood the test log.
        EXPECT_EQ(r.status, c.status) << r.output.substr(0, 400);
        EXPECT_NE(r.output.find(place(c.said)), std::string::npos) << r.output.substr(0, 400);
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output.substr(0, 400);
        // The limit covers the whole output, including the folder paths it quotes.
        EXPECT_LT(r.output.size(), 400u) << r.output.substr(0, 400);
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    }
}

// 100 << 10 is 102,400 bytes, far shorter than the words above because this one travels on the
// command line, where Linux caps a single argument at 128 KiB.
TEST(BadInput, ALongCommandLineWordAndAnEscapedKeyAreQuotedShort) {
    // CLI's message, cut, and its hint to read --help.
    const Result cli = e2e::run(std::string(100 << 10, 'w'));
    EXPECT_EQ(cli.status, 2);
    EXPECT_LT(cli.output.size(), 400u) << cli.output.substr(0, 400);
    EXPECT_EQ(std::count(cli.output.begin(), cli.output.end(), '\n'), 2) << cli.output;

    DataFolder data;
    std::ofstream(data.path() / "s") << "frames 1\n";
    // The run has to succeed first, so that the lookup below fails for its key and not for want of
    // a played game.
    ASSERT_EQ(
        e2e::run("--scenario " + (data.path() / "s").string() + " --data " + data.path().string())
            .status,
        0);
    const Result key = e2e::run("--data " + data.path().string() + " store get 'Mo\x1bney'");
    EXPECT_EQ(key.status, 1);
    // Compares the whole output, so an extra line or a raw escape byte would fail here too.
    EXPECT_EQ(key.output, "no stored setting \"Mo\\x1bney\"\n");
}
