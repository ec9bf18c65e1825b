/*
 * Checks scene files against ad rules without running the game. It reads the scenes named in
 * build.json, flattens their object trees into one list of components, and then passes over that
 * list once or more for each rule. Findings are gathered as lines and printed at the end, so a
 * file that cannot be read ends the audit with 2 before any finding appears. Otherwise the result
 * is 1 with findings and 0 without.
 */
#include "app/Audit.h"

#include <algorithm>
#include <fstream>
#include <list>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Screen fractions; the audit takes every banner as a full-width band this tall.
constexpr double kBannerHeight = 0.1;
// The least gap between a button and a banner. The comparison is strict, so a gap equal to it
// passes.
constexpr double kButtonClearance = 0.08;

// One component with the scene file and object path it came from. The strings are copies, but
// fields points into the parsed document, which must stay alive and in place as long as this is
// used.
struct Found {
    std::string scene, object, type;
    const json* fields;  // may be null
};

// A missing "fields" and one that is not an object both give null, so later readers have just one
// case to handle.
const json* fieldsOf(const json& component) {
    const auto it = component.find("fields");
    return it != component.end() && it->is_object() ? &*it : nullptr;
}

// The type to read comes from the fallback, so true reads a bool and 0.0 a double. A missing
// field, or one that cannot be converted, counts as the fallback: a switch written as the text
// "yes" reads as its default.
template <class T>
T field(const Found& f, const char* name, T fallback) {
    if (!f.fields) return fallback;
    const auto it = f.fields->find(name);
    if (it == f.fields->end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

// Walks the tree depth first, an object's own components before its children's, and builds paths
// on the way: Close under Panel under Canvas becomes Canvas/Panel/Close. Entries of the wrong
// shape are passed over, but a name or type that is not a string throws, and the caller reports
// the scene as unreadable.
void collect(const json& objects, const std::string& scene, const std::string& parent,
             std::vector<Found>& found) {
    if (!objects.is_array()) return;
    for (const json& o : objects) {
        if (!o.is_object()) continue;
        const std::string name = o.value("name", std::string("?"));
        const std::string path = parent.empty() ? name : parent + "/" + name;
        if (const auto cs = o.find("components"); cs != o.end() && cs->is_array())
            for (const json& c : *cs)
                if (c.is_object()) found.push_back({scene, path, c.value("type", ""), fieldsOf(c)});
        if (const auto kids = o.find("children"); kids != o.end())
            collect(*kids, scene, path, found);
    }
}

// Works by prefix, so the banner, interstitial and rewarded components are all caught without a
// list.
bool isAppLovin(const std::string& type) {
    return type.starts_with("AppLovin");
}

// A banner adapter's band on screen from its position field; none for other components.
struct Band {
    double top, bottom;
    std::string network;
};
// The defaults apply when the scene leaves the position out, and they differ: the Orvia banner
// falls to the bottom, the other two to the top.
std::optional<Band> bannerBand(const Found& f) {
    std::string position, network;
    if (f.type == "AdmobAddBannerCall") {
        position = field<std::string>(f, "AdmobBannerPosition", "Top"), network = "AdMob";
    } else if (f.type == "AppLovinAddBannerCall") {
        position = field<std::string>(f, "ApplovinBannerPosition", "TopCenter"),
        network = "AppLovin";
    } else if (f.type == "OrviaAddBannerCall") {
        position = field<std::string>(f, "OrviaBannerPosition", "BOTTOM_CENTER"), network = "Orvia";
    } else {
        return std::nullopt;
    }
    // Lower case lets one prefix test serve the networks' different spellings, such as TopCenter
    // and BOTTOM_CENTER. The unsigned char parameter matters, since tolower is undefined for
    // negative values other than EOF.
    std::transform(position.begin(), position.end(), position.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // With a height of 0.1 a top banner covers 0 to 0.1 and a bottom one 0.9 to 1. Any other
    // position is taken as the middle, 0.45 to 0.55.
    if (position.starts_with("top")) return Band{0, kBannerHeight, network};
    if (position.starts_with("bottom")) return Band{1 - kBannerHeight, 1, network};
    return Band{0.5 - kBannerHeight / 2, 0.5 + kBannerHeight / 2, network};
}

bool isPlaceholder(const std::string& id) {
    return id.empty() || id.find("YOUR_") != std::string::npos || id == "unused";
}

// Names of fields in AddsIdsAll. The AppLovin prefix has a use: the audit for children skips the
// names that carry it.
const char* const kIdentifierFields[] = {"AdmobInterstitialID",
                                         "AdmobBannerID",
                                         "AdmobRewardedAdID",
                                         "AdmobAdOpen",
                                         "OrviaGameID",
                                         "OrviaInstertialPlacementID",
                                         "OrviaBannerPlacementID",
                                         "OrviaRewardedPlacementID",
                                         "AppLovinSDKKey",
                                         "AppLovinInstertialID",
                                         "AppLovinBannerID",
                                         "AppLovinRewardedID"};

// Adds a half and cuts, which rounds to the nearest whole number: 0.0375 becomes 4%. This holds
// for values from zero up, and the gaps passed in are never negative.
std::string percent(double fraction) {
    return std::to_string(static_cast<int>(fraction * 100 + 0.5)) + "%";
}

}  // namespace

int audit(const std::filesystem::path& scenes, std::optional<bool> forChildren, std::ostream& out,
          std::ostream& err) {
    const std::filesystem::path listFile = scenes / "build.json";
    // A list rather than a vector, because adding a scene to it never moves the earlier documents
    // and the pointers into them stay valid.
    std::list<json> documents;  // kept while `found` points into them
    std::vector<Found> found;
    std::size_t sceneCount = 0;
    try {
        std::ifstream in(listFile);
        if (!in) {
            err << listFile.string() << ": cannot be read\n";
            return 2;
        }
        const json list = json::parse(in);
        for (const json& entry : list) {
            const std::string file = entry.at("file").get<std::string>();
            const std::filesystem::path path = scenes / file;
            std::ifstream scene(path);
            if (!scene) {
                err << path.string() << ": cannot be read\n";
                return 2;
            }
            // The inner handler names the scene file in the error; the outer one blames
            // build.json, for example when an entry has no "file".
            try {
                const json& document = documents.emplace_back(json::parse(scene));
                // A scene without "objects" is no error: it adds no components but still counts as
                // a scene.
                if (const auto objects = document.find("objects"); objects != document.end())
                    collect(*objects, file, "", found);
            } catch (const json::exception& e) {
                err << path.string() << ": " << e.what() << '\n';
                return 2;
            }
            ++sceneCount;
        }
    } catch (const json::exception& e) {
        err << listFile.string() << ": " << e.what() << '\n';
        return 2;
    }
    // A choice given by the caller wins. Without one, a single AdAudience set to "children" in any
    // scene puts all the scenes under the rules for children.
    const bool children =
        forChildren.value_or(std::any_of(found.begin(), found.end(), [](const Found& f) {
            return f.type == "AdAudience" &&
                   field<std::string>(f, "audience", "general") == "children";
        }));

    std::vector<std::string> lines;
    auto report = [&lines](const Found& f, const std::string& what) {
        lines.push_back(f.scene + ": " + f.object + ": " + f.type + ": " + what);
    };

    // Every audience: test switches, and identifiers a shipped build would request nothing with.
    for (const Found& f : found) {
        if (f.type != "TestModesAllNetworks") continue;
        // A missing isTestAdds counts as on, so a component that does not mention it is reported;
        // the mediation test below counts as off when missing.
        if (field(f, "isTestAdds", true))
            report(f, "isTestAdds is on: a release build would show test ads");
        if (field(f, "ApplovinMediationTest", false))
            report(
                f,
                "ApplovinMediationTest is on: a release build would open the mediation debugger");
    }
    // One component with the switch on, in whichever scene, turns off the identifier checks for
    // the whole run. With no such component at all the identifiers are checked.
    const bool testAds = std::any_of(found.begin(), found.end(), [](const Found& f) {
        return f.type == "TestModesAllNetworks" && field(f, "isTestAdds", true);
    });
    if (!testAds)
        for (const Found& f : found) {
            if (f.type != "AddsIdsAll") continue;
            for (const char* name : kIdentifierFields) {
                // The rules for children report the AppLovin components themselves, so their
                // identifiers need no finding of their own.
                if (children && std::string(name).starts_with("AppLovin")) continue;
                const std::string id = field<std::string>(f, name, "");
                if (isPlaceholder(id))
                    report(
                        f,
                        std::string(name) + " is \"" + id +
                            "\" with the test switches off: a shipped build would request nothing");
            }
        }

    if (children) {
        std::vector<Band> banners;
        for (const Found& f : found) {
            if (isAppLovin(f.type)) report(f, "AppLovin does not serve children");
            if (f.type == "AppOpenAddScript") report(f, "app-open ads are not for children");
            if (f.type == "NativeAddCross") report(f, "a cross-promotion link leaves the app");
            // AppLovin banners were reported above and are left out of the distance check. The
            // rest are gathered from all the scenes, and each is held against the buttons of every
            // scene.
            if (auto band = bannerBand(f); band && !isAppLovin(f.type)) banners.push_back(*band);
        }
        for (const Found& f : found) {
            if (f.type != "UiButton") continue;
            const double top = field(f, "y", 0.0), bottom = top + field(f, "height", 0.0);
            for (const Band& b : banners) {
                // At most one of the two differences is positive, and an overlap gives 0. A button
                // from 0.12 to 0.22 under a top banner ending at 0.1 has a gap of 0.02, is
                // reported, and reads as 2%.
                const double gap = std::max({0.0, b.top - bottom, top - b.bottom});
                if (gap < kButtonClearance)
                    report(f, percent(gap) + " of the screen's height from the " + b.network +
                                  " banner (at least " + percent(kButtonClearance) +
                                  ": accidental clicks)");
            }
        }
        // Ad placements of one scene: rewarded hosts, cross-promotion panels, interstitial zones.
        std::string scene, first;
        // Relies on the components of a scene standing together in the list, as they were
        // collected. The first placement of a scene is only remembered and each later one is
        // reported against it, so three placements give two findings.
        for (const Found& f : found) {
            if (f.type != "RewardedAdCallScriptAll" && f.type != "NativeAddCross" &&
                f.type != "OnTrigeerAdd")
                continue;
            if (f.scene != scene) {
                scene = f.scene, first = f.object;
                continue;
            }
            report(f, "a second ad placement on this screen (the first: " + first + ")");
        }
    }

    for (const std::string& line : lines) out << line << '\n';
    // The summary line appears only when nothing was found, and it names the rules that were
    // applied, which shows how the audience was decided.
    if (lines.empty()) {
        out << "audit: " << sceneCount << " scenes, nothing against the rules for "
            << (children ? "children" : "the general audience") << '\n';
        return 0;
    }
    return 1;
}
