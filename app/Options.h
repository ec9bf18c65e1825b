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
    bool seedGiven = false;  // on the command line, over a scenario's own seed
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
    std::string record;       // the file a person's play is recorded to, as a scenario
    bool freshStore = false;  // a scenario's `fresh-store`: settings in memory, unless --data
};

// Whether the stored settings live in memory only, away from any data folder.
inline bool storeInMemory(const Options& o) {
    return o.freshStore && o.data.empty();
}

// The folder of the stored settings.
inline std::filesystem::path dataDir(const Options& o) {
    return o.data.empty() ? engine::Store::defaultDataDir() : std::filesystem::path(o.data);
}
