#include <gtest/gtest.h>

#include "ads/mediation/AdCallScriptsInterstitialAll.h"
#include "ads/mediation/GuardedAdCall.h"
#include "engine/gui/Ui.h"
#include "game/shell/AsyncOperationProgressExample.h"
#include "tests/ads/mediation/MediationFixture.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;
using mediation_test::MediationTest;

namespace {

// Build index 0 holds the loading panel, switched off; "Scene1" records when it opens.
struct PanelScene {
    engine::Engine e;
    game::AsyncOperationProgressExample* panel = nullptr;
    double openedAt = -1;

    explicit PanelScene(std::string sceneName) {
        buildList(e, {[this, sceneName](engine::Engine& en) {
                          engine::Object& o = en.createObject("Panel");
                          o.setSwitchedOn(false);
                          panel = &o.add<game::AsyncOperationProgressExample>();
                          panel->SceneName = sceneName;
                      },
                      [this](engine::Engine& en) { openedAt = en.time().time(); }});
        e.scenes().load(0);
        e.step(kStep);
    }
    // Switches the panel on; its first-frame hook runs in the next frame. Returns that time.
    double show() {
        e.findAny("Panel")->setSwitchedOn(true);
        return e.time().time() + kStep;
    }
};

}  // namespace

TEST(LoadingPanel, SceneSwitchesAtTheLaterOfPoint9AndPlayNow) {
    // A load reaches 0.9 after the engine's preparation time; routines see it a frame or two
    // after it was started.
    const double ready = engine::SceneManager::kAsyncPrepareSeconds;
    struct Case {
        const char* name;
        std::string sceneName;
        bool loadButton;   // Part of an interstitial's scene opening: LoadButton, then PlayNow
        double playNowAt;  // < 0: only the panel's own delayed PlayNow
        double expected;   // seconds after the panel is switched on
    };
    const Case cases[] = {
        {"own PlayNow after 4.13 s", "Scene1", false, -1, 4.13},
        {"PlayNow at 2 s", "Scene1", false, 2.0, 2.0},
        {"PlayNow before 0.9", "", true, 0, ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s(c.sceneName);
        const double start = s.show();
        if (c.loadButton) s.panel->LoadButton("Scene1");
        if (c.playNowAt == 0) s.panel->PlayNow();
        while (s.openedAt < 0 && s.e.time().time() < start + 10) {
            if (c.playNowAt > 0 && std::abs(s.e.time().time() - (start + c.playNowAt)) < kStep / 2)
                s.panel->PlayNow();
            s.e.step(kStep);
        }
        EXPECT_NEAR(s.openedAt - start, c.expected, 3 * kStep);
        EXPECT_EQ(countLines(s.e, "Pro :0"), 1);
    }
}

TEST(LoadingPanel, UnknownSceneEndsOnlyItsOwnLoad) {
    PanelScene s("NoSuchScene");
    s.show();
    s.panel->LoadButton("Scene1");
    run(s.e, 5);
    EXPECT_EQ(countLines(s.e, "Scene \"NoSuchScene\" is not in the build list"), 1);
    EXPECT_GE(s.openedAt, 0);
}

// The ad host opens scenes through the game's loading panel, which it reaches by name only.
TEST_F(MediationTest, AdHostSceneOpeningWithAndWithoutTheLoadingPanel) {
    ads::AdCallScriptsInterstitialAll* mediation = nullptr;
    engine::Object* panel = nullptr;
    auto none = [](engine::Engine&) { return std::optional<std::string>(); };
    e.scenes().setBuildList({{0, "Launch",
                              [&](engine::Engine& en) {
                                  engine::Object& host = en.createObject(ads::kAdHostName);
                                  mediation = &host.add<ads::AdCallScriptsInterstitialAll>();
                                  panel = &en.createObject("LoadingPanel", &host);
                                  panel->add<game::AsyncOperationProgressExample>();
                                  panel->setSwitchedOn(false);
                                  mediation->loadingBarPanel = panel->ref();
                                  en.keepAcrossLoads(host);
                                  return std::optional<std::string>();
                              }},
                             {1, "Menu", none},
                             {2, "Park", none}});
    e.scenes().load(0);
    e.step(kStep);

    mediation->openNextSceneNormal("Menu");
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeName(), "Menu");

    mediation->OpenNextSceneAsync("Park");
    EXPECT_TRUE(panel->switchedOn());
    runFor(5);  // the panel holds the switch until it has been up a while
    EXPECT_EQ(e.scenes().activeName(), "Park");
    EXPECT_EQ(linesOf("Pro :0"), 1);

    mediation->loadingBarPanel = {};
    mediation->OpenNextSceneAsync("Menu");  // no panel typed in: nothing
    e.step(kStep);
    EXPECT_EQ(e.scenes().activeName(), "Park");
}

// The panel's bar is up while its load runs, showing how far it is, and goes with the load.
TEST(LoadingPanel, ItsBarShowsTheLoadWhileItRuns) {
    PanelScene s("");
    engine::Object& panel = *s.e.findAny("Panel");
    s.e.keepAcrossLoads(panel);
    auto& bar = s.e.createObject("Bar", &panel).add<engine::UiBar>();
    bar.setEnabled(false);
    s.show();
    s.e.step(kStep);
    EXPECT_FALSE(bar.enabled()) << "no load yet";
    s.panel->LoadButton("Scene1");
    s.panel->PlayNow();
    float last = -1;
    bool rose = false;
    while (s.openedAt < 0 && s.e.time().time() < 10) {
        s.e.step(kStep);
        if (s.openedAt >= 0) break;
        if (last >= 0) {
            EXPECT_TRUE(bar.enabled());
            EXPECT_GE(bar.value, last);
            rose = rose || bar.value > last;
        }
        if (bar.enabled()) last = bar.value;
    }
    EXPECT_TRUE(rose);
    EXPECT_GE(last, 0.9f);
    EXPECT_FALSE(bar.enabled()) << "the load is done";
}
