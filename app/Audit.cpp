#include "app/Audit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ads/admob/AdmobAddBannerCall.h"
#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/AddsIdsPlatforms.h"
#include "ads/mediation/ChildrenRules.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/TestModesAllNetworks.h"
#include "ads/orvia/OrviaAddBannerCall.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Controls.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Ui.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/TouchStick.h"
#include "engine/scene_io/Registry.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/scene_io/Strings.h"
#if XP_WITH_APPLOVIN
#include "ads/applovin/AppLovinAddBannerCall.h"
#endif

namespace {

namespace rules = ads::children_rules;
constexpr double kClearance = rules::kBannerClearance;
constexpr double kSlack = 1e-4;  // fields are floats: a control placed at the edge clears it

// A component as loaded, with where it sits.
struct Found {
    std::string scene, object, type;
    const engine::Component* component;
};

struct Banner {
    engine::Rect area;  // fractions of the screen
    ads::Network network;
};

// Where the banner adapter's banner sits, from its own fields and its SDK's geometry.
std::optional<Banner> bannerOf(const engine::Component& c) {
    auto rect = [](sdk::sim::Rect r) { return engine::Rect{r.x, r.y, r.w, r.h}; };
    if (const auto* b = dynamic_cast<const ads::AdmobAddBannerCall*>(&c))
        return Banner{rect(sdk::admob::bannerArea(b->BannerAdSize, b->AdmobBannerPosition)),
                      ads::Network::AdMob};
    if (const auto* b = dynamic_cast<const ads::OrviaAddBannerCall*>(&c))
        return Banner{rect(sdk::orvia::bannerArea(b->OrviaBannerPosition)), ads::Network::Orvia};
#if XP_WITH_APPLOVIN
    if (const auto* b = dynamic_cast<const ads::AppLovinAddBannerCall*>(&c))
        return Banner{rect(sdk::applovin::bannerArea(b->ApplovinBannerPosition)),
                      ads::Network::AppLovin};
#endif
    return std::nullopt;
}

// Whether a scene's component or identifier field named `name` belongs to a network that does
// not serve children.
bool ofNetworkRefused(std::string_view name) {
    for (const rules::NetworkRule& r : rules::kNetworks)
        if (!r.servesChildren && name.starts_with(r.prefix)) return true;
    return false;
}

bool isPlaceholder(const std::string& id) {
    return id.empty() || id.find("YOUR_") != std::string::npos || id == "unused";
}

// A consent form with a placeholder CMP id: every TC string it writes would name no registered
// CMP, and the SDKs reading it take it as no consent at all.
std::optional<std::string> placeholderCmpId(const engine::Component& c) {
    const auto* form = dynamic_cast<const ads::ConsentForm*>(&c);
    // IAB's ids start at 2: decoders refuse a TC string naming 0 or 1.
    if (!form || form->cmpId >= 2) return std::nullopt;
    return "cmpId is " + std::to_string(form->cmpId) +
           ", a placeholder: the consent strings would name no registered CMP, and SDKs refuse "
           "them; set cmpId to the id IAB Europe registered for your CMP (docs/privacy.md)";
}

// Adds a half and cuts, which rounds to the nearest whole number: 0.0375 becomes 4%. This holds
// for values from zero up, and the gaps passed in are never negative.
std::string percent(double fraction) {
    return std::to_string(static_cast<int>(fraction * 100 + 0.5)) + "%";
}

std::string twoPlaces(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A control as placed (`y` is what its scene gives, as its own field or in the place field
// `field`) and where a finger hits it (grown to a finger's size), in fractions of the screen.
struct Control {
    std::string name;
    engine::Rect placed, hit;
    std::string field;
};

// The finding for a control too near a banner, or nothing. Distances are in fractions of the
// screen's height; across, the clearance is the same length in pixels.
std::optional<std::string> tooNear(const Control& c, const Banner& banner, double aspect) {
    const engine::Rect& b = banner.area;
    const engine::Rect& control = c.hit;
    const double grown = c.placed.y - control.y;  // what the hit area adds above the control
    const double across = kClearance / aspect;
    const double gapDown = std::max(
        {0.0, double(b.y) - (control.y + control.height), double(control.y) - (b.y + b.height)});
    const double gapAcross = std::max(
        {0.0, double(b.x) - (control.x + control.width), double(control.x) - (b.x + b.width)});
    if (gapDown >= kClearance - kSlack || gapAcross >= across - kSlack) return std::nullopt;
    // Above the banner or below it, whichever is nearer and fits on screen.
    const double above = b.y - kClearance - control.height + grown;
    const double below = b.y + b.height + kClearance + grown;
    const bool fitsAbove = above >= 0, fitsBelow = below + control.height <= 1;
    std::string move;
    if (fitsAbove && (!fitsBelow || std::abs(above - c.placed.y) <= std::abs(below - c.placed.y)))
        move = "y " + twoPlaces(std::floor((above + kSlack) * 100) / 100) + " or less";
    else if (fitsBelow)
        move = "y " + twoPlaces(std::ceil((below - kSlack) * 100) / 100) + " or more";
    else
        move = "a smaller height";
    if (!c.field.empty()) move = c.field + " with " + move;
    return percent(gapDown) + " of the screen's height from the " +
           std::string(rules::ruleOf(banner.network).name) + " banner, within its clearance of " +
           percent(kClearance) + " (accidental clicks): " + move + " clears it";
}

// The strings tables: each language's file lacking a key of the English one (that text shows
// in English there), and a key of a scene's text that the English table lacks. A table that
// does not read is an error line instead.
std::variant<std::vector<std::string>, std::string> stringsFindings(
    const std::filesystem::path& scenes, const std::vector<Found>& found) {
    const std::filesystem::path folder = scenes / engine::Strings::kFolder;
    std::vector<std::string> lines;
    const std::vector<std::string> languages = engine::Strings::languagesIn(folder);
    if (languages.empty()) return lines;  // no tables: every text shows as its scene gives it
    engine::Strings::Table english;
    const std::string englishFile = std::string(engine::Strings::kEnglish) + ".json";
    if (std::filesystem::exists(folder / englishFile))
        if (auto error = engine::Strings::readFile(folder / englishFile, english)) return *error;
    for (const std::string& language : languages) {
        if (language == engine::Strings::kEnglish) continue;
        engine::Strings::Table table;
        if (auto error = engine::Strings::readFile(folder / (language + ".json"), table))
            return *error;
        for (const auto& [key, text] : english)
            if (!table.count(key))
                lines.push_back(std::string(engine::Strings::kFolder) + "/" + language +
                                ".json: no \"" + key + "\" (its text shows in English): add it");
    }
    for (const Found& f : found) {
        std::string key, field;
        if (const auto* t = dynamic_cast<const engine::UiText*>(f.component))
            key = t->textKey, field = "textKey";
        else if (const auto* b = dynamic_cast<const engine::UiButton*>(f.component))
            key = b->labelKey, field = "labelKey";
        if (!key.empty() && !english.count(key))
            lines.push_back(f.scene + ": " + f.object + ": " + f.type + ": " + field + " \"" + key +
                            "\" is in no strings table (" + engine::Strings::kFolder + "/" +
                            englishFile + "): every language shows the scene's English; add it");
    }
    return lines;
}

// The sizes every control is checked at: the one the scenes are laid out for, and a phone's
// held either way, where a control grown to a finger's size comes nearer a banner.
struct Size {
    float width, height;
};

std::string sizeNote(std::size_t index, Size size) {
    return index == 0 ? ""
                      : " (at " + std::to_string(int(size.width)) + "x" +
                            std::to_string(int(size.height)) + ")";
}

// The touch stick's base, checked as a button is, in a scene with a player to steer: the stick
// is there only then. The first size it fails at is reported, against each banner near it.
std::vector<std::string> stickNearBanners(const Found& player, const std::vector<Banner>& banners,
                                          std::span<const Size> sizes) {
    if (!dynamic_cast<const engine::CharacterController*>(player.component)) return {};
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < sizes.size() && lines.empty(); ++s) {
        const auto [width, height] = sizes[s];
        const engine::Rect px = engine::TouchStick::baseArea(width, height);
        const engine::Rect base{px.x / width, px.y / height, px.width / width, px.height / height};
        for (const Banner& banner : banners)
            if (auto line =
                    tooNear({"touch stick", base, base, ""}, banner, double(width) / height))
                lines.push_back("touch stick: " + *line + sizeNote(s, sizes[s]));
    }
    return lines;
}

// What every rule reads: the scenes' components as loaded, and whom the ads are for.
struct Scenes {
    const std::vector<Found>& found;
    bool children;
    float width, height;  // the screen the scenes are laid out for
};
using Report = std::function<void(const Found&, const std::string&)>;

// The loader's notes on values that load but are likely mistakes (bad reward settings, price
// tags that sell nothing), asked of each component as the loader asks them.
void loaderNotes(const Scenes& s, const Report& report) {
    for (const Found& f : s.found)
        if (const auto& notes = engine::Registry::global().typeOf(*f.component)->notes)
            for (const std::string& note : notes(*f.component)) report(f, note);
}

bool testAdsOn(const Scenes& s) {
    return std::any_of(s.found.begin(), s.found.end(), [](const Found& f) {
        const auto* t = dynamic_cast<const ads::TestModesAllNetworks*>(f.component);
        return t && t->isTestAdds;
    });
}

// Every audience: test switches a release build would ship with.
void testSwitches(const Scenes& s, const Report& report) {
    for (const Found& f : s.found) {
        const auto* t = dynamic_cast<const ads::TestModesAllNetworks*>(f.component);
        if (!t) continue;
        if (t->isTestAdds)
            report(f,
                   "isTestAdds is on: a release build would show test ads; set isTestAdds to "
                   "false");
        if (t->ApplovinMediationTest)
            report(f,
                   "ApplovinMediationTest is on: a release build would open the mediation "
                   "debugger; set ApplovinMediationTest to false");
    }
}

// Every audience: identifiers a shipped build (test switches off) would request nothing with.
void placeholderIdentifiers(const Scenes& s, const Report& report) {
    if (testAdsOn(s)) return;
    for (const Found& f : s.found) {
        if (!dynamic_cast<const ads::AddsIdsAll*>(f.component) &&
            !dynamic_cast<const ads::AddsIdsPlatforms*>(f.component))
            continue;
        // Every text field of the identifiers is an identifier, of each platform's set.
        for (const engine::FieldInfo& field :
             engine::Registry::global().typeOf(*f.component)->fields) {
            if (field.type.kind != engine::FieldKind::String) continue;
            if (s.children && ofNetworkRefused(field.name)) continue;
            const auto id = std::get<std::string>(field.get(*f.component).value);
            if (isPlaceholder(id))
                report(f, field.name + " is \"" + id +
                              "\" with the test switches off: a shipped build would request "
                              "nothing; set " +
                              field.name + " to the network's identifier");
        }
    }
}

// The general audience: the consent form asks, so its CMP id must be a registered one.
void consentCmpId(const Scenes& s, const Report& report) {
    if (s.children) return;
    for (const Found& f : s.found)
        if (auto line = placeholderCmpId(*f.component)) report(f, *line);
}

// Every audience: a control near a banner (the host, and so its banners, spans every scene).
void bannerClearance(const Scenes& s, const Report& report) {
    std::vector<Banner> banners;
    for (const Found& f : s.found)
        if (auto banner = bannerOf(*f.component);
            banner && (!s.children || rules::ruleOf(banner->network).servesChildren))
            banners.push_back(*banner);
    // A control is reported once, at the first size it fails.
    const Size sizes[] = {{s.width, s.height}, {844, 390}, {390, 844}};
    for (const Found& f : s.found) {
        for (const std::string& line : stickNearBanners(f, banners, sizes)) report(f, line);
        const auto* button = dynamic_cast<const engine::UiButton*>(f.component);
        const auto* draws = dynamic_cast<const engine::DrawsControls*>(f.component);
        if (!button && !draws) continue;
        std::vector<engine::DrawnControl> drawn;
        if (button)
            drawn.push_back({"", {button->x, button->y, button->width, button->height}, ""});
        else
            drawn = draws->drawnControls();
        for (const engine::DrawnControl& control : drawn)
            for (std::size_t i = 0; i < std::size(sizes); ++i) {
                const auto [width, height] = sizes[i];
                const engine::Rect px =
                    button ? button->pixels(width, height)
                           : engine::fingerTarget(engine::onScreen(control.area, width, height),
                                                  width, height);
                const Control c{control.name,
                                control.area,
                                {px.x / width, px.y / height, px.width / width, px.height / height},
                                control.field};
                const std::string at = sizeNote(i, sizes[i]);
                bool near = false;
                for (const Banner& banner : banners)
                    if (auto line = tooNear(c, banner, double(width) / height)) {
                        report(f, (c.name.empty() ? "" : c.name + ": ") + *line + at);
                        near = true;
                    }
                if (near) break;
            }
    }
}

// For children: the component types the children's rules refuse.
void childrenRefusals(const Scenes& s, const Report& report) {
    if (!s.children) return;
    for (const Found& f : s.found)
        if (auto why = rules::refusalOf(f.type)) report(f, std::string(*why));
}

// For children: one ad placement per scene: rewarded hosts, cross-promotion panels,
// interstitial zones (the last a game component, which the ad kit does not name).
void onePlacementPerScene(const Scenes& s, const Report& report) {
    if (!s.children) return;
    std::string scene, first;
    for (const Found& f : s.found) {
        if (f.type != "RewardedAdCallScriptAll" && f.type != "NativeAddCross" &&
            f.type != "OnTrigeerAdd")
            continue;
        if (f.scene != scene) {
            scene = f.scene, first = f.object;
            continue;
        }
        report(f, "a second ad placement on this screen (the first: " + first +
                      "): keep one placement per scene");
    }
}

// The audit's rules, in the order their lines are printed. A new rule is a function above and
// a row here, and a row of its own in the audit's tests (tests/e2e/game_runs_test.cpp).
using Rule = void (*)(const Scenes&, const Report&);
constexpr Rule kRules[] = {
    loaderNotes,             // every audience
    testSwitches,            // every audience
    placeholderIdentifiers,  // every audience
    consentCmpId,            // the general audience
    bannerClearance,         // every audience
    childrenRefusals,        // children
    onePlacementPerScene,    // children
};

}  // namespace

int audit(const std::filesystem::path& scenes, std::optional<bool> forChildren, std::ostream& out,
          std::ostream& err) {
    auto list = engine::readBuildList(scenes / "build.json");
    if (const auto* error = std::get_if<std::string>(&list)) {
        err << engine::escapeControls(*error) << '\n';
        return 2;
    }
    const auto& entries = std::get<std::vector<engine::SceneEntry>>(list);
    if (std::none_of(entries.begin(), entries.end(),
                     [](const engine::SceneEntry& e) { return e.index == 0; })) {
        err << engine::escapeControls((scenes / "build.json").string())
            << ": no scene with build index 0, where the game starts\n";
        return 2;
    }

    // Every scene is loaded by the game's own loader and kept in one unfinished build, so no
    // hook of any component runs; what the audit reads is what the game would start with.
    engine::Engine engine;
    tellGameKeys(engine);
    if (forChildren)
        engine.runState<ads::AudienceChoice>().audience =
            *forChildren ? ads::Audience::Children : ads::Audience::General;
    engine.beginBuild();
    std::vector<Found> found;
    for (const engine::SceneEntry& entry : entries) {
        const std::size_t first = engine.objects().size();
        if (auto error = entry.build(engine)) {
            engine.abandonBuild();
            err << engine::escapeControls(*error) << '\n';
            return 2;
        }
        for (std::size_t i = first; i < engine.objects().size(); ++i) {
            const engine::Object& o = *engine.objects()[i];
            for (const auto& c : o.components())
                if (const engine::TypeInfo* type = engine::Registry::global().typeOf(*c))
                    found.push_back({entry.file, o.path(), type->name, c.get()});
        }
    }

    // Decided as the game decides it, from the setting on the ad host (the loader refuses one
    // anywhere else), which no lookup finds in a build that never finishes.
    const ads::AdAudience* setting = nullptr;
    for (const Found& f : found)
        if (const auto* a = dynamic_cast<const ads::AdAudience*>(f.component); a && !setting)
            setting = a;
    const bool children = ads::audienceOf(engine, setting) == ads::Audience::Children;

    std::vector<std::string> lines;
    const Report report = [&lines](const Found& f, const std::string& what) {
        lines.push_back(
            engine::escapeControls(f.scene + ": " + f.object + ": " + f.type + ": " + what));
    };
    const Scenes read{found, children, engine.screenWidth(), engine.screenHeight()};
    for (const Rule rule : kRules) rule(read, report);
    auto strings = stringsFindings(scenes, found);
    engine.abandonBuild();
    if (const auto* error = std::get_if<std::string>(&strings)) {
        err << engine::escapeControls(*error) << '\n';
        return 2;
    }
    for (const std::string& line : std::get<std::vector<std::string>>(strings))
        lines.push_back(engine::escapeControls(line));

    for (const std::string& line : lines) out << line << '\n';
    if (lines.empty()) {
        out << "audit: " << entries.size() << " scenes, nothing against the rules for "
            << (children ? "children" : "the general audience") << '\n';
        return 0;
    }
    return 1;
}
