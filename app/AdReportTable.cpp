// xmaspark report FILE: the reader of --ad-report files. It needs nothing but the engine, so
// that it can be fuzzed alone.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/AdReport.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/scene_io/SceneLoader.h"

namespace {

using nlohmann::json;

// The message in printAdReportText spells this limit out as 16 MiB, so the two must change
// together.
constexpr std::size_t kMaxBytes = 16u << 20;

// A report that does not read: the line says where.
struct Bad {
    // Thrown by the readers below and caught in printAdReportText, which puts the file's name in
    // front. It is printed as it stands, so any text taken from the report must be escaped or
    // quoted before it goes in.
    std::string what;
};

// A value as the file has it, short and on one line.
std::string excerpt(const json& v) {
    // An indent of -1 keeps the value on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default would throw while the error line is being made.
    return engine::shortEscaped(v.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A key of the file, quoted, short and on one line.
std::string quoted(const std::string& name) {
    return engine::quoteInput(name);
}

// A count: a whole number from 0 to the largest a count holds.
std::int64_t count(const json& row, const char* key, const std::string& where) {
    const auto it = row.find(key);
    if (it == row.end()) throw Bad{where + ": needs \"" + key + "\""};
    // The parser stores non-negative whole numbers as unsigned, so the upper limit is checked
    // before the conversion to signed.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return it->get<std::int64_t>();
    // is_number_integer is true for unsigned values as well, so one past the limit arrives here
    // too. 9223372036854775808 converts to a negative number and is refused. 3.0 is a
    // floating-point value and fails both tests.
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return it->get<std::int64_t>();
    throw Bad{where + ", " + quoted(key) + ": expects a whole number from 0 to " +
              std::to_string(std::numeric_limits<std::int64_t>::max()) + ", found " + excerpt(*it)};
}

double dollars(const json& row, const char* key, const std::string& where) {
    const auto it = row.find(key);
    if (it == row.end()) throw Bad{where + ": needs \"" + key + "\""};
    // The type is tested first because get<double> throws on a value that is not a number. The
    // upper bound also keeps the eCPM arithmetic and the printed width small.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > 1e15)
        throw Bad{where + ", " + quoted(key) + ": expects an amount from 0 to 1e15, found " +
                  excerpt(*it)};
    return it->get<double>();
}

// The result refers into `j` and is valid only while that tree lives. The callers pass parts of
// the report, which outlives the table.
const json& object(const json& j, const char* key, const std::string& where) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_object())
        throw Bad{where + ": needs \"" + key + "\" as an object {...}"};
    return *it;
}

// Counts by error name, and their sum (which must fit a count too).
std::int64_t byError(const json& row, const char* key, const std::string& where,
                     const std::string& label, std::string& lines) {
    // Reports of older runs give show failures as one count.
    if (const auto it = row.find(key); it != row.end() && it->is_number())
        return count(row, key, where);
    // One line per error is appended to the caller's `lines`, while the sum goes back for the
    // table's column. The older single count, taken above, adds no lines.
    const json& errors = object(row, key, where);
    std::int64_t sum = 0;
    for (const auto& [error, n] : errors.items()) {
        const std::int64_t one = count(errors, error.c_str(), where + ", \"" + key + "\"");
        // Compared by subtraction before adding, because signed overflow is undefined. With a sum
        // of 9223372036854775806 there is room for 1 more, so a count of 2 is refused.
        if (one > std::numeric_limits<std::int64_t>::max() - sum)
            throw Bad{where + ", \"" + key + "\": the counts add up past " +
                      std::to_string(std::numeric_limits<std::int64_t>::max())};
        sum += one;
        lines +=
            "  " + label + " " + engine::escapeControls(error) + ": " + std::to_string(one) + "\n";
    }
    return sum;
}

// A cell of the table, padded to `width` (never cut: a long value widens its row).
std::string cell(const std::string& text, std::size_t width, bool left = false) {
    // The sizes are unsigned, so the subtraction is made only when the text is shorter; otherwise
    // it would wrap to a huge pad. cell("42", 6) gives four spaces and then 42.
    const std::string pad(text.size() < width ? width - text.size() : 0, ' ');
    return left ? text + pad : pad + text;
}

std::string fixed(double value, int places) {
    // The largest values to arrive here are about 9.2e20, a fill % of the largest count over one
    // request, and 1e18, an eCPM of 1e15 dollars over one show. Both take fewer than 25
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

std::string table(const json& report) {
    if (!report.is_object()) throw Bad{"expects an object {...}"};
    // These widths must match those of the rows below, column by column, or the headings drift
    // from their numbers.
    std::string out = cell("network", 9, true) + " " + cell("format", 13, true) + " " +
                      cell("requests", 8) + " " + cell("fills", 6) + " " + cell("fill %", 6) + " " +
                      cell("failed", 6) + " " + cell("shows", 6) + " " + cell("unshown", 7) + " " +
                      cell("clicks", 6) + " " + cell("rewards", 7) + " " + cell("credited", 8) +
                      " " + cell("paid", 5) + " " + cell("value $", 10) + " " + cell("eCPM $", 8) +
                      "\n";
    // Filled by byError across all networks and formats, and printed as two lists after the
    // tables.
    std::string loadFailures, showFailures;
    for (const auto& [network, formats] : object(report, "networks", "(top level)").items()) {
        // The escaped name is for printing. The error texts quote the raw key instead, so that it
        // is not escaped twice.
        const std::string name = engine::escapeControls(network);
        if (!formats.is_object())
            throw Bad{"\"networks\", " + quoted(network) + ": expects an object {...}"};
        for (const auto& [format, row] : formats.items()) {
            const std::string kind = engine::escapeControls(format);
            const std::string where = "\"networks\", " + quoted(network) + ", " + quoted(format);
            if (!row.is_object()) throw Bad{where + ": expects an object {...}"};
            const std::int64_t requests = count(row, "requests", where),
                               fills = count(row, "fills", where),
                               shows = count(row, "shows", where),
                               paid = count(row, "paidEvents", where);
            const std::int64_t failed =
                byError(row, "loadFailures", where, name + " " + kind, loadFailures);
            const std::int64_t unshown =
                byError(row, "showFailures", where, name + " " + kind, showFailures);
            const double value = dollars(row, "paidValue", where);
            // 45 fills of 60 requests print as 75.0, and 0.6 dollars over 200 shows as an eCPM of
            // 3.00. A "-" stands where there were no requests or no shows, which also avoids
            // dividing by zero. No paid events give "-" too, so an ad without revenue data does
            // not read as having earned 0.00.
            out += cell(name, 9, true) + " " + cell(kind, 13, true) + " " +
                   cell(std::to_string(requests), 8) + " " + cell(std::to_string(fills), 6) + " " +
                   cell(requests ? fixed(100.0 * double(fills) / double(requests), 1) : "-", 6) +
                   " " + cell(std::to_string(failed), 6) + " " + cell(std::to_string(shows), 6) +
                   " " + cell(std::to_string(unshown), 7) + " " +
                   cell(std::to_string(count(row, "clicks", where)), 6) + " " +
                   cell(std::to_string(count(row, "rewards", where)), 7) + " " +
                   cell(std::to_string(count(row, "rewardsCredited", where)), 8) + " " +
                   cell(std::to_string(paid), 5) + " " + cell(fixed(value, 4), 10) + " " +
                   cell(paid && shows ? fixed(1000 * value / double(shows), 2) : "-", 8) + "\n";
        }
    }
    // Placements: optional, as reports of older runs have none.
    if (const auto it = report.find("placements"); it != report.end()) {
        if (!it->is_object()) throw Bad{"\"placements\": expects an object {...}"};
        // Gathered apart from `out`, so that the heading is left out when there are no placement
        // rows.
        std::string rows;
        for (const auto& [placement, networks] : it->items()) {
            if (!networks.is_object())
                throw Bad{"\"placements\", " + quoted(placement) + ": expects an object {...}"};
            for (const auto& [network, formats] : networks.items()) {
                if (!formats.is_object())
                    throw Bad{"\"placements\", " + quoted(placement) + ", " + quoted(network) +
                              ": expects an object {...}"};
                for (const auto& [format, row] : formats.items()) {
                    const std::string where = "\"placements\", " + quoted(placement) + ", " +
                                              quoted(network) + ", " + quoted(format);
                    if (!row.is_object()) throw Bad{where + ": expects an object {...}"};
                    const std::int64_t shows = count(row, "shows", where);
                    const double value = dollars(row, "paidValue", where);
                    // These rows are read without a paid-event count, so a value above zero
                    // decides in its place whether an eCPM is shown.
                    rows +=
                        "  " + cell(engine::escapeControls(placement), 22, true) + " " +
                        cell(engine::escapeControls(network), 9, true) + " " +
                        cell(engine::escapeControls(format), 13, true) + " " +
                        cell(std::to_string(shows), 6) + " " +
                        cell(std::to_string(count(row, "rewardsCredited", where)), 8) + " " +
                        cell(fixed(value, 4), 10) + " " +
                        cell(value > 0 && shows ? fixed(1000 * value / double(shows), 2) : "-", 8) +
                        "\n";
                }
            }
        }
        if (!rows.empty())
            out += "placements:\n  " + cell("placement", 22, true) + " " +
                   cell("network", 9, true) + " " + cell("format", 13, true) + " " +
                   cell("shows", 6) + " " + cell("credited", 8) + " " + cell("value $", 10) + " " +
                   cell("eCPM $", 8) + "\n" + rows;
    }
    if (!loadFailures.empty()) out += "load failures by error:\n" + loadFailures;
    if (!showFailures.empty()) out += "show failures by error:\n" + showFailures;
    // Unlike the placements, this object is required: a report without it is refused even when all
    // its rows were read.
    const json& refused = object(report, "refusedByPacing", "(top level)");
    out += "interstitials refused by pacing: " +
           std::to_string(count(refused, "interstitial", "\"refusedByPacing\"")) + "\n";
    // Per placement: optional, as reports of older runs and runs without refusals have none.
    if (refused.contains("byPlacement"))
        for (const auto& [placement, n] :
             object(refused, "byPlacement", "\"refusedByPacing\"").items())
            out += "  " + cell(engine::escapeControls(placement), 22, true) + " " +
                   std::to_string(count(refused["byPlacement"], placement.c_str(),
                                        "\"refusedByPacing\", \"byPlacement\"")) +
                   "\n";
    return out;
}

}  // namespace

int printAdReportText(std::string_view text, const std::string& name, std::ostream& out,
                      std::ostream& err) {
    const std::string shown = engine::escapeControls(name);
    // Checked here as well as in printAdReport, because a caller can pass text that never came
    // through the file reader.
    if (text.size() > kMaxBytes) {
        err << shown << ": not an ad report: larger than 16 MiB\n";
        return 2;
    }
    json report;
    try {
        // Bounded as scene files are: the checks below walk the tree recursively. The depth is
        // checked in one pass first (a parser's callback costs time in each object's size).
        if (engine::jsonTooDeep(text) != std::string_view::npos)
            throw Bad{"nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels"};
        // Bad syntax throws json::exception, which the first handler below turns into one line.
        report = json::parse(text);
        // The whole table is made before any of it is printed.
        out << table(report);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The + 2 drops the bracket and the space after it, so "[json.exception.parse_error.101]
        // parse error at ..." is printed from "parse error" on.
        what.erase(0, what.find(']') + 2);  // the library's "[json.exception...] " tag
        err << shown << ": not an ad report (" << engine::escapeControls(what) << ")\n";
        return 2;
    } catch (const Bad& bad) {
        err << shown << ": not an ad report: " << bad.what << '\n';
        return 2;
    }
    return 0;
}

int printAdReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string text;
    // An oversized file is worded like an oversized text, as not being a report, while other read
    // errors stand alone. The choice rests on readFileText's message beginning with "larger", so
    // that wording must not change by itself.
    if (auto why = engine::readFileText(file, kMaxBytes, text)) {
        err << engine::escapeControls(file.string()) << ": "
            << (why->starts_with("larger") ? "not an ad report: " : "") << *why << '\n';
        return 2;
    }
    // The name is passed raw because printAdReportText escapes it.
    return printAdReportText(text, file.string(), out, err);
}
