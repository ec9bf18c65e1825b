/*
 * Builds the simulator's profiles and reads them from JSON. A profile starts as builtIn, which
 * makes entries for the formats a network offers and no others; parse then lets Reader overwrite
 * just the fields the text names, so those entries must exist before Reader looks them up. Control
 * runs from load to parse, then down through network and format to single values. A bad value
 * throws, which discards the half-filled profile, so callers get a complete one or an exception.
 */
#include "sdk/sim/Profile.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileText.h"
#include "engine/platform/Log.h"
#include "engine/scene_io/SceneLoader.h"

namespace sdk::sim {
namespace {

using nlohmann::json;

constexpr double kLatency = 0.3;
constexpr std::size_t kMaxMessage = 200;  // characters of a parser message
// 16 MiB, the size limit load passes to the file reader.
constexpr std::size_t kMaxBytes = 16u << 20;

FormatProfile builtInFormat(Network network, Format format) {
    FormatProfile p;
    p.latencyMin = p.latencyMax = kLatency;
    p.noFill = std::string(noFillError(network));
    // The same for every network, so that a run compares networks only where a profile sets them
    // apart.
    p.ecpm = format == Format::Banner ? 1 : format == Format::AppOpen ? 2.5 : 10;
    return p;
}

// A value of the file in a message: short, on one line, control bytes as \xNN (a key is shown
// with engine::shortEscaped).
std::string shown(const json& value) {
    return engine::shortEscaped(value.dump());
}

// Reads one profile file; every complaint names the file and the field.
class Reader {
  public:
    // Keeps a reference, not a copy: the source string must outlive the Reader, as it does inside
    // parse.
    explicit Reader(const std::string& source) : source_(source) {}

    // Does not return, so callers may use a value right after the check that would have failed, as
    // parse does with *region.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw ProfileError(source_ + ": " + field + ": " + problem);
    }

    double number(const json& value, const std::string& field, double min, double max,
                  const std::string& range) const {
        // The type test comes first because get<double> throws the library's own exception on a
        // value that is not a number. Both bounds are inclusive. The range text is only shown, so
        // it has to be changed together with min and max.
        if (!value.is_number() || !std::isfinite(value.get<double>()) ||
            value.get<double>() < min || value.get<double>() > max)
            fail(field, "expected " + range + ", found " + shown(value));
        return value.get<double>();
    }

    double seconds(const json& value, const std::string& field) const {
        return number(value, field, 0, 1e9, "a number of seconds of 0 or more");
    }

    double chance(const json& value, const std::string& field) const {
        return number(value, field, 0, 1, "a number from 0 to 1");
    }

    // p arrives with built-in values, and a field missing from the object keeps its own; an empty
    // object changes nothing.
    void readFormat(Network network, Format format, const json& value, const std::string& field,
                    FormatProfile& p) const {
        if (!value.is_object()) fail(field, "expected an object, found " + shown(value));
        for (const auto& [key, v] : value.items()) {
            const std::string path = field + "." + engine::shortEscaped(key);
            // Checked before the value is read, so a banner with a viewer is refused even if the
            // viewer text itself is valid.
            const bool fullScreenOnly = key == "duration" || key == "skipAfter" || key == "viewer";
            if (fullScreenOnly && !isFullScreen(format)) fail(path, "banners have no " + key);
            if (key == "fillRate") {
                p.fillRate = chance(v, path);
            } else if (key == "latency") {
                latency(v, path, p);
            } else if (key == "noFill") {
                // The name is checked against this network's own load errors, so a name known only
                // to another network is refused.
                if (!v.is_string() || !isLoadError(network, v.get<std::string>()))
                    fail(path, "expected a load error name of " + std::string(name(network)) +
                                   ", found " + shown(v));
                p.noFill = v.get<std::string>();
            } else if (key == "duration") {
                p.duration = number(v, path, 0.001, 1e9, "a number of seconds above 0");
            } else if (key == "skipAfter") {
                p.skipAfter = seconds(v, path);
            } else if (key == "viewer") {
                if (!v.is_string())
                    fail(path, "expected a text such as \"watch\", found " + shown(v));
                // Viewer::parse knows neither file nor field; its std::invalid_argument is
                // rethrown through fail, which adds both.
                try {
                    p.viewer = Viewer::parse(v.get<std::string>());
                } catch (const std::invalid_argument& e) {
                    fail(path, e.what());
                }
            } else if (key == "duplicate") {
                p.duplicate = chance(v, path);
            } else if (key == "outOfOrder") {
                p.outOfOrder = chance(v, path);
            } else if (key == "ecpm") {
                p.ecpm = number(v, path, 0, 1e6, "US dollars per thousand impressions, 0 or more");
            } else if (key == "ecpmSpread") {
                p.ecpmSpread = chance(v, path);
            } else {
                fail(path, "unknown field");
            }
        }
    }

    // A number of seconds, or [min, max] for a latency drawn from that range.
    void latency(const json& value, const std::string& field, FormatProfile& p) const {
        // [0.2, 0.5] sets min 0.2 and max 0.5, [0.5, 0.2] is refused, and equal ends are allowed.
        // A plain 0.4 sets both ends, so no built-in 0.3 is left behind in one of them.
        if (value.is_array()) {
            if (value.size() != 2) fail(field, "expected [min, max], found " + shown(value));
            p.latencyMin = seconds(value[0], field);
            p.latencyMax = seconds(value[1], field);
            if (p.latencyMax < p.latencyMin) fail(field, "max is below min in " + shown(value));
        } else {
            p.latencyMin = p.latencyMax = seconds(value, field);
        }
    }

    void readNetwork(Network network, const json& value, NetworkProfile& p) const {
        const std::string field(name(network));
        if (!value.is_object()) fail(field, "expected an object, found " + shown(value));
        for (const auto& [key, v] : value.items()) {
            const std::string path = field + "." + engine::shortEscaped(key);
            if (key == "initLatency") {
                p.initLatency = seconds(v, path);
                continue;
            }
            const auto format = formatNamed(key);
            if (!format)
                fail(path, "unknown field (initLatency, banner, interstitial, rewarded, appopen)");
            // Has to come before the lookup below: builtIn makes no entry for a format the network
            // lacks, and at would then throw std::out_of_range instead of a ProfileError naming
            // the field.
            if (!offers(network, *format)) fail(path, field + " has no " + key + " ads");
            readFormat(network, *format, v, path, p.formats.at(*format));
        }
    }

  private:
    const std::string& source_;
};

}  // namespace

std::string_view name(Region region) {
    switch (region) {
        case Region::Eea:
            return "eea";
        case Region::UsState:
            return "us-state";
        case Region::Other:
            break;
    }
    return "other";
}

// Compares against name(), so the spellings live in one place; a new Region must also join this
// list to be readable. The match is exact, including case.
std::optional<Region> regionNamed(std::string_view text) {
    for (Region r : {Region::Other, Region::Eea, Region::UsState})
        if (name(r) == text) return r;
    return std::nullopt;
}

Profile Profile::builtIn() {
    Profile profile;
    for (Network n : kNetworks) {
        NetworkProfile& np = profile.networks[n];
        np.initLatency = kLatency;
        for (Format f : kFormats)
            if (offers(n, f)) np.formats[f] = builtInFormat(n, f);
    }
    return profile;
}

// Only waiting for answers is removed: duration and skipAfter keep their built-in values, so a
// full-screen ad still takes 3 seconds to play.
Profile Profile::manual() {
    Profile profile = builtIn();
    profile.regionLatency = 0;
    for (auto& [network, np] : profile.networks) {
        np.initLatency = 0;
        for (auto& [format, fp] : np.formats) fp.latencyMin = fp.latencyMax = 0;
    }
    return profile;
}

Profile Profile::parse(const std::string& text, const std::string& source) {
    json root;
    // The depth error thrown inside this block is a ProfileError, not a json::exception, so it
    // passes the handler below unchanged.
    try {
        // Bounded as scene files are: the reader and its messages walk the tree recursively. The
        // depth is checked in one pass first (a parser's callback costs time in each object's
        // size, quadratic in all).
        if (engine::jsonTooDeep(text) != std::string::npos)
            throw ProfileError(source + ": nested deeper than " +
                               std::to_string(engine::kMaxJsonDepth) + " levels");
        root = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
        std::string what = e.what();
        // For a tag such as "[json.exception.parse_error.101] " the bracket is at index 31, so 33
        // characters go: the tag and the space after it.
        what.erase(0, what.find(']') + 2);  // drop the library's "[json.exception...] " tag
        throw ProfileError(source + ": not valid JSON: " + engine::shortEscaped(what, kMaxMessage));
    }
    const Reader reader(source);
    if (!root.is_object()) reader.fail("(top level)", "expected an object, found " + shown(root));
    Profile profile = builtIn();
    for (const auto& [key, value] : root.items()) {
        if (key == "region") {
            // A value that is not a string becomes nullopt and gets the same message as an unknown
            // region name.
            const auto region =
                value.is_string() ? regionNamed(value.get<std::string>()) : std::nullopt;
            if (!region) reader.fail(key, "expected eea, us-state or other, found " + shown(value));
            profile.region = *region;
            continue;
        }
        if (key == "regionLatency") {
            profile.regionLatency = reader.seconds(value, key);
            continue;
        }
        const auto network = networkNamed(key);
        if (!network)
            reader.fail(engine::shortEscaped(key), "unknown network (admob, applovin, orvia)");
        // builtIn has made an entry for each of kNetworks, so at finds the network here.
        reader.readNetwork(*network, value, profile.networks.at(*network));
    }
    return profile;
}

// The path doubles as the source name, so read errors and content errors both begin with it.
Profile Profile::load(const std::string& path) {
    std::string text;
    if (auto why = engine::readFileText(path, kMaxBytes, text))
        throw ProfileError(path + ": " + *why);
    return parse(text, path);
}

// Throws std::out_of_range for a format the network does not offer, such as an app-open ad from
// Orvia, so callers check offers first when unsure.
const FormatProfile& Profile::of(Network network, Format format) const {
    return networks.at(network).formats.at(format);
}

}  // namespace sdk::sim
