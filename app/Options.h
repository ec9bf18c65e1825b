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
    int width = 1280, height = 720;  // the window's size
    double after = 0;
    std::string audience;  // "" leaves each scene's setting
    std::string adReport;
};

// The folder of the stored settings.
inline std::filesystem::path dataDir(const Options& o) {
    return o.data.empty() ? engine::Store::defaultDataDir() : std::filesystem::path(o.data);
}
