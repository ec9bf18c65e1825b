#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"

// What the command line asks of a run.
struct Options {
    bool headless = false;
    std::string scenario;
    std::string scenes;  // the folder of build.json
    std::string data;
    std::string profile;
    std::uint64_t seed = 1;
    bool timestamps = false;
    bool offline = false;
    std::vector<std::string> hide;
    std::string screenshot;
    std::string soundOut;
    bool muted = false;
    bool frameStats = false;
    double after = 0;
    std::string audience;  // "" leaves each scene's setting
    std::string adReport;
};

// The folder of the stored settings; empty when none is named and the environment gives none.
inline std::filesystem::path dataDir(const Options& o) {
    return o.data.empty() ? engine::Store::defaultDataDir() : std::filesystem::path(o.data);
}
// The line for a run without a data folder (exit status 2): rather than a store in whatever
// folder the program happens to start in.
inline constexpr const char* kNoDataFolder =
    "xmaspark: no data folder: HOME and XDG_DATA_HOME are not set; name one with --data DIR";
