#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

// A game killed mid-save of the store `file`: a child process changes every row and ends before
// it commits, closes or rolls back, once the change spilled into the file (a one-page cache
// forces it out). Only the journal left beside the file leads back to the saved values.
inline void cutShortSave(const std::filesystem::path& file) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool ran = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                         sqlite3_exec(db,
                                      "PRAGMA cache_size=1; BEGIN;"
                                      "UPDATE settings SET value='changed'",
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(ran ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(std::filesystem::path(file) += "-journal"), 0u);
}
