// xmaspark: the game in a desktop window, with the simulated ads painted over it.
#include "app/Window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/AdOverlay.h"
#include "app/MuteSetting.h"
#include "app/Play.h"
#include "app/Recording.h"
#include "app/SaveNotice.h"
#include "app/ScenarioHeader.h"
#include "app/Session.h"
#include "engine/backend/desktop/Desktop.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

bool windowBuilt() {
    return true;
}

namespace {

RecordingStart recordingStart(const Options& o, engine::Engine& engine) {
    // Filled by position in RecordingStart's order; the empty profile and scenes are set below.
    // Online comes from the engine's present state, so this must run before the play can change
    // it.
    RecordingStart start{o.seed,   o.audience, "", engine.app().internetReachable(),
                         o.region, "",         {}};
    // From the recording's folder, so that the recording and what it names can travel together.
    namespace fs = std::filesystem;
    // With the recording at /work/rec/a.txt, /work/ads/x.json becomes ../ads/x.json. Where no
    // relative path exists, as between two drives, the absolute one is written.
    const auto fromRecording = [from = fs::absolute(o.record).parent_path()](const fs::path& p) {
        std::error_code error;
        const fs::path relative = fs::relative(fs::absolute(p), from, error);
        return (error || relative.empty() ? fs::absolute(p) : relative).string();
    };
    if (!o.profile.empty()) start.profile = fromRecording(o.profile);
    if (o.scenesGiven) {
        start.scenes = fromRecording(o.scenes);
        start.sceneDigests = sceneDigests(o.scenes);
    }
    return start;
}

}  // namespace

int playInWindow(engine::Engine& engine, sdk::sim::Simulator& sim, engine::Store& store,
                 const Options& o, RunInputs& in) {
    engine::desktop::DesktopOptions window;
    window.title = "Christmas Park";
    window.width = o.width;
    window.height = o.height;
    window.screenshot = o.screenshot;
    window.screenshotAfter = o.after;
    window.assets = o.scenes;
    // The mute outlives the window beside the store (a store in memory keeps nothing on disk).
    window.sound.record = o.soundOut;
    window.sound.muted = o.muted;
    if (!storeInMemory(o)) {
        const MuteSetting mute(dataDir(o) / MuteSetting::kFileName);
        // Either the flag or the remembered setting is enough to start muted.
        window.sound.muted = window.sound.muted || mute.muted();
        // Captures a copy, because mute ends with this block while the window keeps the function.
        window.sound.remember = [mute](bool muted) { mute.keep(muted); };
    }
    window.frameStats = o.frameStats;
    window.drawScale = o.drawScale;
    engine::desktop::Desktop desktop(engine, window);
    if (auto error = desktop.open()) {
        reportLine(*error);
        return 2;
    }
    AdOverlay ads(engine, sim, in.profile);
    SaveNotice notice(engine);
    // Hooked up only once the window is open, so the early return above leaves nothing to undo.
    store.setAfterSave([&notice](bool saved) { notice.saveEnded(saved); });
    // The notice is painted after the ads and so lies on top of them.
    desktop.setOverlayPainter([&](engine::gl::Painter& p) {
        ads.paint(p);
        notice.paint(p);
    });
    // Declared after notice and therefore destroyed before it, on every return below: a later save
    // cannot reach a notice that is gone.
    struct Unhook {
        engine::Store& store;
        ~Unhook() { store.setAfterSave(nullptr); }  // the notice goes with the window
    } unhook{store};
    if (!o.scenario.empty()) {
        const int status =
            playScenario(engine, sim, o.scenario,
                         runnerOptions(o, std::move(in.hide), [&desktop] { desktop.present(); }));
        // Status 2 goes back at once, without desktop.finish().
        if (status == 2) return status;
        // The larger status wins, so a failure in either the scenario or the window shows in the
        // result.
        return std::max(status, desktop.finish());
    }
    // Declared before recording, whose writer holds a reference to it, so the file is destroyed
    // last.
    std::ofstream file;
    std::optional<Recording> recording;
    if (!o.record.empty()) {
        file.open(o.record, std::ios::binary | std::ios::trunc);
        // A stream does not throw on a failed open by default; testing here refuses the run before
        // any play is lost.
        if (!file) {
            reportLine("--record: " + o.record + " cannot be written");
            return 2;
        }
        // Each line reaches the file whole and at once: a play cut short replays to its end.
        recording.emplace(engine, store, recordingStart(o, engine), [&file](std::string_view line) {
            file << line << '\n' << std::flush;
        });
    }
    startPlay(engine, sim, std::move(in.hide));
    const int status = desktop.run();
    if (recording) {
        // Must come before the test below, as it writes the last lines. A stream stays failed
        // after a bad write, so one test at the end covers the whole play; the exit status is left
        // as it was.
        recording->finish();
        if (!file) reportLine("--record: " + o.record + ": not all of the play could be written");
    }
    return status;
}
