/*
 * Writes a run's ad numbers as JSON and prints such a file back as a table. The writer joins two
 * sources, the simulator's tally and the kit's own counts, so that rewards reported by a network
 * stand beside rewards the kit credited. The two functions share only the file, so a key renamed
 * in the writer must be renamed in the printer too.
 */
#include "app/AdReport.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "ads/mediation/KitCounts.h"
#include "sdk/sim/Simulator.h"

namespace {

using nlohmann::json;
using sdk::sim::Format;
using sdk::sim::Network;

// Translates the simulator's network enum to the kit's, which is a separate type. The last return
// is reached only by a value outside the enum.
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
    // A copy, so the rows added below stay out of the simulator's own tally.
    auto tally = sim.tally();
    // The kit's own numbers have their rows even where the networks saw nothing.
    for (const auto& [network, credited] : kit.rewardsCredited)
        for (const Network n : sdk::sim::kNetworks)
            if (kitNetwork(n) == network) tally[{n, Format::Rewarded}];
    // Starts as an object, so a run without any ads writes {} here rather than null.
    json networks = json::object();
    for (const auto& [key, t] : tally) {
        const auto [network, format] = key;
        // The credit count is kept per network, not per format. Only the rewarded row takes it and
        // the others get 0, or one credit would appear in several rows.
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
    // The doubled braces make nested objects: a list of pairs that begin with a string becomes an
    // object, here one with the single key "interstitial".
    const json report = {{"networks", networks},
                         {"refusedByPacing", {{"interstitial", kit.interstitialsPaced}}}};
    std::ofstream out(file);
    out << report.dump(2) << '\n';
    // A file that could not be opened leaves the stream failed, and the writes keep it so; this
    // one test therefore covers opening as well.
    if (!out) return "--ad-report: " + file.string() + ": cannot be written";
    return std::nullopt;
}

int printAdReport(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << file.string() << ": cannot be read\n";
        return 2;
    }
    try {
        // Parse errors, missing keys and values of the wrong type all throw types derived from
        // json::exception and end in the handler below. Rows printed before a bad one have already
        // gone to out.
        const json report = json::parse(in);
        char line[160];
        // The header uses the same widths as the rows below, so a column has to be changed in
        // both. At these widths a line takes 103 characters; snprintf cuts a longer one to fit the
        // buffer.
        std::snprintf(line, sizeof line, "%-9s %-13s %8s %6s %6s %6s %7s %6s %7s %8s %5s %10s\n",
                      "network", "format", "requests", "fills", "failed", "shows", "unshown",
                      "clicks", "rewards", "credited", "paid", "value $");
        out << line;
        std::string failures;
        for (const auto& [network, formats] : report.at("networks").items())
            for (const auto& [format, r] : formats.items()) {
                // The table has one column for all errors, so they are added up here and listed
                // singly after it: counts of 2 and 1 show as 3 in the row and as two lines below.
                long failed = 0;
                for (const auto& [error, n] : r.at("loadFailures").items()) {
                    failed += n.get<long>();
                    failures += "  " + network + " " + format + " " + error + ": " +
                                std::to_string(n.get<long>()) + "\n";
                }
                std::snprintf(line, sizeof line,
                              "%-9s %-13s %8ld %6ld %6ld %6ld %7ld %6ld %7ld %8ld %5ld %10.4f\n",
                              network.c_str(), format.c_str(), r.at("requests").get<long>(),
                              r.at("fills").get<long>(), failed, r.at("shows").get<long>(),
                              r.at("showFailures").get<long>(), r.at("clicks").get<long>(),
                              r.at("rewards").get<long>(), r.at("rewardsCredited").get<long>(),
                              r.at("paidEvents").get<long>(), r.at("paidValue").get<double>());
                out << line;
            }
        if (!failures.empty()) out << "load failures by error:\n" << failures;
        out << "interstitials refused by pacing: "
            << report.at("refusedByPacing").at("interstitial").get<long>() << '\n';
    } catch (const json::exception& e) {
        err << file.string() << ": not an ad report (" << e.what() << ")\n";
        return 2;
    }
    return 0;
}
