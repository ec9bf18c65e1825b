#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

// xmaspark audit: reads the scene files named by DIR/build.json and prints, one line each,
// every place that breaks the rules for ads in an app for children (docs/ads.md), naming the
// scene, the object and the component. The rules for test switches hold for every audience;
// the others when `children` says so, or, when it is unset, when the ad host's AdAudience says
// "children". Returns 1 when
// there is anything to report, 0 with one line when clean, 2 (with its line on `err`) when a
// file cannot be read.
int audit(const std::filesystem::path& scenes, std::optional<bool> children, std::ostream& out,
          std::ostream& err);
