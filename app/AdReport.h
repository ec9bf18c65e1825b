#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace ads {
struct KitCounts;
}
namespace sdk::sim {
class Simulator;
}

// --ad-report FILE: the run's numbers per network and format as JSON (docs/ads.md). Returns the
// line to print when the file cannot be written.
std::optional<std::string> writeAdReport(const std::filesystem::path& file,
                                         const sdk::sim::Simulator& sim, const ads::KitCounts& kit);

// xmaspark report FILE: that JSON as a table. 0, or 2 with one line on `err` for a file that is
// not such a report.
int printAdReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
