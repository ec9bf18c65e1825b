#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ads {
struct KitCounts;
}
namespace sdk::sim {
class Simulator;
}

// --ad-report FILE: the run's numbers per network and format as JSON (docs/ads.md), and one JSON
// line per impression in impressionsFile(FILE). Returns the line to print when a file cannot be
// written.
std::optional<std::string> writeAdReport(const std::filesystem::path& file,
                                         const sdk::sim::Simulator& sim, const ads::KitCounts& kit);

// Beside FILE: FILE with the extension ".impressions.jsonl".
std::filesystem::path impressionsFile(const std::filesystem::path& report);

// xmaspark report FILE: that JSON as a table. 0, or 2 with one line on `err` (and nothing on
// `out`) for a file that is not such a report.
int printAdReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// The same for the text of a report; `name` names it in the line.
int printAdReportText(std::string_view text, const std::string& name, std::ostream& out,
                      std::ostream& err);
