#include "app/AdReport.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/mediation/KitCounts.h"
#include "sdk/sim/Simulator.h"

namespace {

using nlohmann::json;
using sdk::sim::Format;
using sdk::sim::Network;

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
    auto tally = sim.tally();
    // The kit's own numbers have their rows even where the networks saw nothing.
    for (const auto& [network, credited] : kit.rewardsCredited)
        for (const Network n : sdk::sim::kNetworks)
            if (kitNetwork(n) == network) tally[{n, Format::Rewarded}];
    json networks = json::object();
    for (const auto& [key, t] : tally) {
        const auto [network, format] = key;
        const auto credited = kit.rewardsCredited.find(kitNetwork(network));
        json row = {
            {"requests", t.requests},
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
    const json report = {{"networks", networks},
                         {"refusedByPacing", {{"interstitial", kit.interstitialsPaced}}}};
    std::ofstream out(file);
    out << report.dump(2) << '\n';
    if (!out) return "--ad-report: " + file.string() + ": cannot be written";

    // One line per impression, beside the report, as impression-level revenue data comes.
    const std::filesystem::path lines = impressionsFile(file);
    std::ofstream each(lines);
    for (const sdk::sim::Impression& i : sim.impressions()) {
        json line = {{"network", sdk::sim::name(i.network)},
                     {"format", sdk::sim::name(i.format)},
                     {"unit", i.unit},
                     {"time", std::round(i.at * 1000) / 1000}};
        if (i.value) line["value"] = *i.value;
        each << line.dump() << '\n';
    }
    if (!each) return "--ad-report: " + lines.string() + ": cannot be written";
    return std::nullopt;
}

std::filesystem::path impressionsFile(const std::filesystem::path& report) {
    std::filesystem::path lines = report;
    return lines.replace_extension(".impressions.jsonl");
}
