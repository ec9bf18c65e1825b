// xmaspark: the game in a desktop window, with the simulated ads painted over it.
#include "app/Window.h"

#include <algorithm>

#include "app/AdOverlay.h"
#include "app/Play.h"
#include "app/SaveNotice.h"
#include "app/Session.h"
#include "engine/backend/desktop/Desktop.h"
#include "engine/store/Store.h"

bool windowBuilt() {
    return true;
}

int playInWindow(engine::Engine& engine, sdk::sim::Simulator& sim, engine::Store& store,
                 const Options& o, RunInputs& in) {
    engine::desktop::DesktopOptions window;
    window.title = "Christmas Park";
    window.width = o.width;
    window.height = o.height;
    window.screenshot = o.screenshot;
    window.screenshotAfter = o.after;
    window.assets = o.scenes;
    window.sound = {o.soundOut, o.muted};
    window.frameStats = o.frameStats;
    engine::desktop::Desktop desktop(engine, window);
    if (auto error = desktop.open()) {
        reportLine(*error);
        return 2;
    }
    AdOverlay ads(engine, sim, in.profile);
    SaveNotice notice(engine);
    store.setAfterSave([&notice](bool saved) { notice.saveEnded(saved); });
    desktop.setOverlayPainter([&](engine::gl::Painter& p) {
        ads.paint(p);
        notice.paint(p);
    });
    struct Unhook {
        engine::Store& store;
        ~Unhook() { store.setAfterSave(nullptr); }  // the notice goes with the window
    } unhook{store};
    if (!o.scenario.empty()) {
        const int status =
            playScenario(engine, sim, o.scenario,
                         runnerOptions(o, std::move(in.hide), [&desktop] { desktop.present(); }));
        if (status == 2) return status;
        return std::max(status, desktop.finish());
    }
    startPlay(engine, sim, std::move(in.hide));
    return desktop.run();
}
