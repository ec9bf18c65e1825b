/*
 * Joins the simulator's numbers for a run with the ad kit's own counts into one JSON report, and
 * writes a line per impression to a second file. The two sides use different network enums, which
 * kitNetwork bridges. Each impression's placement is worked out once, in a list parallel to the
 * impressions, and both the placement totals and the second file read that list.
 */
#include "app/AdReport.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "ads/mediation/KitCounts.h"
#include "sdk/sim/Simulator.h"

namespace {

using nlohmann::json;
using sdk::sim::Format;
using sdk::sim::Network;

// A network without a case here would be counted as AdMob, so a new one needs its own.
ads::Network kitNetwork(Network network) {
    switch (network) {
        case Network::AdMob:
            return ads::Network::AdMob;
        case Network::AppLovin:
            return ads::Network::AppLovin;
        case Network::Orvia:
            return ads::Network::Orvia;
    }
    return ads::Network::AdMob;
}

}  // namespace

std::optional<std::string> writeAdReport(const std::filesystem::path& file,
                                         const sdk::sim::Simulator& sim,
                                         const ads::KitCounts& kit) {
    // This is a copy, so the empty rows added below do not reach the simulator. operator[] leaves
    // a row that already exists as it is.
    auto tally = sim.tally();
    // The kit's own numbers have their rows even where the networks saw nothing.
    for (const auto& [network, credited] : kit.rewardsCredited)
        for (const Network n : sdk::sim::kNetworks)
            if (kitNetwork(n) == network) tally[{n, Format::Rewarded}];
    json networks = json::object();
    for (const auto& [key, t] : tally) {
        const auto [network, format] = key;
        // The kit counts credited rewards per network, not per format, so only the rewarded row
        // carries them and the other formats get 0.
        const auto credited = kit.rewardsCredited.find(kitNetwork(network));
        json row = {
            {"requests", t.requests},
            {"personalised", t.personalised},
            {"nonPersonalised", t.requests - t.personalised},
            {"fills", t.fills},
            {"loadFailures", t.loadFailures},
            {"shows", t.shows},
            {"showFailures", t.showFailures},
            {"clicks", t.clicks},
            {"rewards", t.rewards},
            {"rewardsCredited", format == Format::Rewarded && credited != kit.rewardsCredited.end()
                                    ? credited->second
                                    : 0},
            {"paidEvents", t.paidEvents},
            {"paidValue", t.paidValue}};
        networks[std::string(sdk::sim::name(network))][std::string(sdk::sim::name(format))] = row;
    }
    // Each impression belongs to the placement whose show of that network and format was asked
    // for last before it.
    const auto impressions = sim.impressions();
    std::vector<std::string> placements;
    for (const sdk::sim::Impression& i : impressions) {
        std::string placement;
        // The last match wins, so showsAsked must be in time order. With "menu" asked at 3.0 and
        // "shop" at 8.0, an impression at 5.0 goes to "menu" and one at 8.0 to "shop". The 1e-9
        // absorbs rounding when both times are meant to be equal. Without a match the placement
        // stays empty.
        for (const ads::ShowAsked& a : kit.showsAsked)
            if (a.at <= i.at + 1e-9 && a.network == kitNetwork(i.network) &&
                a.format == sdk::sim::name(i.format))
                placement = a.placement;
        placements.push_back(placement);
    }
    json byPlacement = json::object();
    for (std::size_t k = 0; k < impressions.size(); ++k) {
        // An impression without a placement is left out of these totals but still gets its line in
        // the second file.
        if (placements[k].empty()) continue;
        json& row = byPlacement[placements[k]][std::string(sdk::sim::name(impressions[k].network))]
                               [std::string(sdk::sim::name(impressions[k].format))];
        if (row.is_null()) row = {{"shows", 0}, {"rewardsCredited", 0}, {"paidValue", 0.0}};
        row["shows"] = row["shows"].get<long>() + 1;
        row["paidValue"] = row["paidValue"].get<double>() + impressions[k].value.value_or(0);
    }
    for (const auto& [key, credited] : kit.creditedByPlacement)
        for (const Network n : sdk::sim::kNetworks)
            if (kitNetwork(n) == key.second) {
                // The literal must equal the simulator's name for the rewarded format, or credits
                // would land in a row apart from the shows. A placement with credits but no
                // impressions gets its row here.
                json& row = byPlacement[key.first][std::string(sdk::sim::name(n))]["rewarded"];
                if (row.is_null()) row = {{"shows", 0}, {"rewardsCredited", 0}, {"paidValue", 0.0}};
                row["rewardsCredited"] = credited;
            }

    // The reader, printAdReportText, requires "networks" and "refusedByPacing", so a key renamed
    // here must be renamed there.
    const json report = {{"networks", networks},
                         {"placements", byPlacement},
                         {"refusedByPacing", {{"interstitial", kit.interstitialsPaced}}}};
    std::ofstream out(file);
    out << report.dump(2) << '\n';
    if (!out) return "--ad-report: " + file.string() + ": cannot be written";

    // One line per impression, beside the report, as impression-level revenue data comes.
    const std::filesystem::path lines = impressionsFile(file);
    std::ofstream each(lines);
    for (std::size_t k = 0; k < impressions.size(); ++k) {
        const sdk::sim::Impression& i = impressions[k];
        // Times are rounded to the millisecond: 12.34567 becomes 12.346. An unknown placement or
        // value is left out of the line, not written as empty or 0.
        json line = {{"network", sdk::sim::name(i.network)},
                     {"format", sdk::sim::name(i.format)},
                     {"unit", i.unit},
                     {"time", std::round(i.at * 1000) / 1000}};
        if (!placements[k].empty()) line["placement"] = placements[k];
        if (i.value) line["value"] = *i.value;
        each << line.dump() << '\n';
    }
    if (!each) return "--ad-report: " + lines.string() + ": cannot be written";
    return std::nullopt;
}

std::filesystem::path impressionsFile(const std::filesystem::path& report) {
    std::filesystem::path lines = report;
    // "run.json" gives "run.impressions.jsonl"; a name without an extension has it appended.
    return lines.replace_extension(".impressions.jsonl");
}
