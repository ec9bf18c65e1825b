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
    std::string scenes;        // the folder of build.json
    bool scenesGiven = false;  // --scenes on the command line, over a recording's own folder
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
    float drawScale = 0;  // the 3D view's share of the window, fixed; 0: steered by frame times
    int width = 1280, height = 720;  // the window's size
    double after = 0;
    std::string audience;  // "" leaves each scene's setting
    std::string language;  // the texts' language; "": English headless, the device's in a window
    std::string platform;  // whose ad identifiers: "" the build's (Android here)
    std::string region;    // "" leaves the profile's (eea, us-state, other)
    std::string adReport;
    std::string record;       // the file a person's play is recorded to, as a scenario
    bool freshStore = false;  // a scenario's `fresh-store`: settings in memory, unless --data
};

// Whether the stored settings live in memory only, away from any data folder.
inline bool storeInMemory(const Options& o) {
    return o.freshStore && o.data.empty();
}

// The folder of the stored settings; empty when none is named and the environment gives none.
inline std::filesystem::path dataDir(const Options& o) {
    return o.data.empty() ? engine::Store::defaultDataDir() : std::filesystem::path(o.data);
}
// The line for a run without a data folder (exit status 2): rather than a store in whatever
// folder the program happens to start in.
inline constexpr const char* kNoDataFolder =
    "xmaspark: no data folder: HOME and XDG_DATA_HOME are not set; name one with --data DIR";
