// xmaspark in a web page: the game with the simulated ad networks, its settings kept in the
// browser. With "--scenario NAME" (the page's ?scenario=NAME) it first plays that demo scenario
// as the headless runner does, in a fresh store, and says on the console how it ended. With
// "--record" (the page's ?record) it records the play as a scenario, offered by the page. The
// console leaves out the park's bare per-frame numbers unless "--log all" (?log=all) asks, or
// the play is recorded (its replay is compared line by line).
#include <emscripten/em_asm.h>
#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <variant>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/AddsIdsAll.h"
#include "ads/mediation/ConsentForm.h"
#include "ads/mediation/RewardedAddsSettings.h"
#include "app/AdOverlay.h"
#include "app/Recording.h"
#include "app/SaveNotice.h"
#include "app/ScenarioHeader.h"
#include "app/Session.h"
#include "engine/backend/web/Web.h"
#include "engine/core/Engine.h"
#include "engine/scene_io/SceneLoader.h"
#include "engine/store/Store.h"
#include "sdk/sim/Simulator.h"

namespace {

constexpr const char* kScenes = "/scenes";        // preloaded with the page's data
constexpr const char* kScenarios = "/scenarios";  // fetched by the page when one is asked for
constexpr std::uint64_t kSeed = 1;
// The ad kit saves only after a reward and when it first seeds the wallet; a tab closes without
// warning, so the page writes changed values out itself this often, and the chosen child or a
// spent coin outlives a reload.
constexpr double kFlushMs = 500;

// The sound's mute is the person's choice, not the game's: the page keeps it in its local
// storage, away from the game's store, for the next start. A browser that refuses the storage
// starts with the sound on.
// clang-format off
EM_JS(int, mutedOnPage, (), {
    try {
        return localStorage.getItem('xmaspark.muted') === 'true' ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, keepMuteOnPage, (int muted), {
    try {
        localStorage.setItem('xmaspark.muted', muted ? 'true' : 'false');
    } catch (e) {
    }
});
// clang-format on

engine::audio::SpeakerOptions pageSound() {
    return {.muted = mutedOnPage() != 0, .remember = [](bool muted) { keepMuteOnPage(muted); }};
}

// Everything the page runs; it lives as long as the page.
struct Page {
    explicit Page(std::uint64_t seed)
        : engine(engine::EngineConfig{.seed = seed}),
          sim(
              engine, [this] { return engine.app().internetReachable(); }, profile, seed) {}

    std::unique_ptr<engine::Store> store;
    engine::Engine engine;
    sdk::sim::Profile profile = sdk::sim::Profile::builtIn();
    sdk::sim::Simulator sim;
    engine::web::Web web{engine, {.assets = kScenes, .sound = pageSound()}};
    AdOverlay ads{engine, sim, profile};
    SaveNotice notice{engine};
    std::string toldTags;  // what the page's in-page consent API was last told
};

// The browser's languages in order of choice (navigator.languages), joined by ':' into `out`.
EM_JS(void, browserLanguageList, (char* out, int size), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
    stringToUTF8(list.join(":"), out, size);
});

std::vector<std::string> browserLanguages() {
    char joined[256] = {};
    browserLanguageList(joined, sizeof joined);
    return languageList(joined);
}

// A scenario's name picks a file of the preloaded folder and nothing else.
bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Tells the page's in-page consent API (consent.js: __tcfapi and __gpp) what the ad kit gives
// tags (ads::tagConsent). The same thing is told once.
void tellTags(Page& page) {
    const ads::ConsentForm* form = ads::consentForm(page.engine);
    if (!form) return;
    const ads::TagConsent c = ads::tagConsent(page.engine);
    std::string told = std::to_string(form->cmpId) + " " + std::to_string(form->cmpVersion) + " " +
                       (c.tcfApplies ? "1 " : "0 ") + c.tcString + " " + c.gppString + " " +
                       c.gppSid;
    if (told == page.toldTags) return;
    page.toldTags = std::move(told);
    EM_ASM(
        {
            if (window.xmasparkConsent)
                xmasparkConsent($0, $1, $2, UTF8ToString($3), UTF8ToString($4), UTF8ToString($5));
        },
        form->cmpId, form->cmpVersion, c.tcfApplies, c.tcString.c_str(), c.gppString.c_str(),
        c.gppSid.c_str());
}

// The play recorded so far (?record): the lines in memory, as the page keeps no file.
struct PageRecording {
    std::string text;
    std::optional<Recording> recording;
};
PageRecording* pageRecording = nullptr;

}  // namespace

// The page's control (and its console function) ask for the recording: the lines so far and
// the closing expects as of now reach the page's Module.recorded(text).
extern "C" EMSCRIPTEN_KEEPALIVE void xmaspark_offer_recording() {
    if (!pageRecording) return;
    pageRecording->recording->flush();
    std::string text = pageRecording->text;
    for (const auto& line : pageRecording->recording->closing()) text += line + "\n";
    EM_ASM({ Module.recorded(UTF8ToString($0)); }, text.c_str());
}

int main(int argc, char** argv) {
    registerAll();
    std::string scenario, region;
    bool record = false, allLines = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--record") record = true;
        if (std::string(argv[i]) == "--scenario" && i + 1 < argc) scenario = argv[++i];
        if (std::string(argv[i]) == "--region" && i + 1 < argc) region = argv[++i];
        if (std::string(argv[i]) == "--log" && i + 1 < argc)
            allLines = std::string(argv[++i]) == "all";
    }
    if (!scenario.empty() && !plainName(scenario)) {
        std::cerr << "scenario: \"" << scenario
                  << "\" is not a scenario's name (letters, digits, - and _)\n";
        return 2;
    }
    auto list = engine::readBuildList(std::string(kScenes) + "/build.json");
    if (auto* error = std::get_if<std::string>(&list)) {
        std::cerr << *error << '\n';
        return 2;
    }

    // A scenario's first lines (seed, audience, offline) are read as headless reads them; its
    // store is always a fresh one. The page carries no network profiles.
    ScenarioHeader header;
    header.seed = kSeed;
    if (!scenario.empty()) {
        const std::string file = std::string(kScenarios) + "/" + scenario + ".scenario";
        auto read = readHeaderLines(file);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::cerr << *error << '\n';
            return 2;
        }
        header = std::get<ScenarioHeader>(std::move(read));
        if (!header.profile.empty()) {
            std::cerr << file << ": profile " << header.profile
                      << ": the page has no network profiles; play it headless\n";
            return 2;
        }
        if (!header.seed) header.seed = kSeed;
        if (region.empty()) region = header.region;  // ?region= wins over the header line
    }

    auto* page = new Page(*header.seed);  // never freed: the page ends with the tab
    if (!header.audience.empty())
        page->engine.runState<ads::AudienceChoice>().audience = ads::audienceNamed(header.audience);
    const bool lasting = scenario.empty();
    page->store = engine::Store::open(
        std::string(lasting ? engine::web::Web::kLastingFolder : "/tmp/scenario") + "/" +
            engine::Store::kFileName,
        [](const std::string& line) { std::cerr << line << '\n'; });
    // No plain file where the store goes (its line said so): the page plays, saving nothing.
    if (!page->store) page->store = std::make_unique<engine::Store>();
    page->store->setAfterSave([page, lasting](bool saved) {
        page->notice.saveEnded(saved);
        if (saved && lasting) engine::web::Web::persist();
    });
    if (lasting) {
        emscripten_set_interval(
            [](void* store) { saveAt(*static_cast<engine::Store*>(store), SavePoint::Flush); },
            kFlushMs, page->store.get());
    }
    setUpEngine(page->engine, *page->store, lasting ? engine::web::Web::online() : !header.offline,
                std::get<std::vector<engine::SceneEntry>>(std::move(list)));
    if (!region.empty()) {
        const auto named = sdk::sim::regionNamed(region);
        if (!named) {
            std::cerr << "region: expected eea, us-state or other\n";
            return 2;
        }
        page->sim.setRegion(*named);
    }
    connectSimulator(page->engine, *page->store, page->sim);
    ads::onConsentChange(page->engine, [page] { tellTags(*page); });
    // A demo scenario reads English, as it does headless; a person's play the browser's language.
    if (auto error =
            loadStrings(page->engine, kScenes,
                        lasting ? firstShipped(kScenes, browserLanguages()) : header.language)) {
        std::cerr << *error << '\n';
        return 2;
    }
    page->engine.runState<ads::PlatformChoice>().platform = ads::Platform::Web;
    if (auto error = page->web.open()) {
        std::cerr << *error << '\n';
        return 2;
    }
    page->web.setOverlayPainter([page, covered = false](engine::gl::Painter& p) mutable {
        page->ads.paint(p);
        page->notice.paint(p);
        if (page->engine.input().covered() != covered) {
            covered = !covered;
            EM_ASM(Module.showCovered($0), covered);
        }
    });

    if (lasting) {
        if (record) {
            pageRecording = new PageRecording;  // lives as long as the page, as the play does
            pageRecording->recording.emplace(
                page->engine, *page->store, RecordingStart{kSeed, "", "", true, region, "", {}},
                [](std::string_view line) { (pageRecording->text += line) += '\n'; });
        }
        // Bare numbers are the park's trigger spot logging its distance every frame.
        std::vector<std::regex> hide;
        if (!allLines && !record) hide.emplace_back("^-?[0-9.]+(e[-+]?[0-9]+)?$");
        startPlay(page->engine, page->sim, std::move(hide));
    } else {
        // The page shows where the scenario ended, and can be played on from there.
        const int status = playScenario(page->engine, page->sim,
                                        std::string(kScenarios) + "/" + scenario + ".scenario", {});
        std::cout << "scenario " << scenario << ": "
                  << (status == 0   ? "passed"
                      : status == 1 ? "failed"
                                    : "not run")
                  << std::endl;
    }
    page->web.run();
    return 0;
}
