/*
 * Tests how the game gets from its launch scene to the menu, through the internet gate and through
 * the simpler splash. Connection state is set before the scene loads, then time and focus reports
 * drive the component while the menu scene's builder notes when it is loaded. Those times are
 * compared with the creation, the first frame or the focus gain that started the three-second
 * delay, allowing two frames of slack.
 */
#include <gtest/gtest.h>

#include "game/shell/OpenInternetCanvas.h"
#include "game/shell/SplashScreenScene.h"
#include "scenes/SceneIndex.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;

namespace {

// Scene 0 holds the gate, its canvas (a root of its own) and the ad host; scenes 1 and 2 are
// empty. Records when each load of scene 1 happens.
struct GateScenes {
    engine::Engine e;
    std::vector<double> menuLoads;
    double createdAt = -1;

    explicit GateScenes(bool online) {
        // Has to come before the load, since the gate already acts on the connection when it is
        // created.
        e.app().setInternetReachable(online);
        buildList(e,
                  {[](engine::Engine& en) {
                       engine::Object& canvas = en.createObject("InternetCanvas");
                       engine::Object& host = en.createObject(ads::kAdHostName);
                       auto& gate = en.createObject("Gate").add<game::OpenInternetCanvas>();
                       gate.InternetCheckCanvas = canvas.ref();
                       gate.AddCallPrefab = host.ref();
                   },
                   [this](engine::Engine& en) { menuLoads.push_back(en.time().time()); }, nullptr});
        e.scenes().load(0);
        e.step(kStep);
        // Taken right after the frame that built the scene, as the starting point for the delay.
        createdAt = e.time().time();
    }
    // The canvas is switched off when connected and the host when not, so both lookups must find
    // switched-off objects too.
    bool canvasOn() { return e.findAny("InternetCanvas")->switchedOn(); }
    bool hostOn() { return e.findAny(ads::kAdHostName)->switchedOn(); }
    void focus(bool on) {
        e.app().reportFocus(on);
        e.step(kStep);
    }
};

}  // namespace

TEST(LaunchGate, AtLaunchOnlineOpensTheMenuAfterThreeSecondsOfflineWaits) {
    struct Case {
        bool online;
        bool canvasOn, hostOn;
        std::size_t menuLoads;
    };
    // Online hides the canvas, keeps the host on and loads the menu once; offline does the
    // reverse, and ten seconds of waiting load nothing.
    for (const Case c : {Case{true, false, true, 1}, Case{false, true, false, 0}}) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        GateScenes s(c.online);
        EXPECT_EQ(s.canvasOn(), c.canvasOn);
        EXPECT_EQ(s.hostOn(), c.hostOn);
        run(s.e, 10);
        ASSERT_EQ(s.menuLoads.size(), c.menuLoads);
        if (c.online) {
            // The delayed call is due 3 s after creation; the load lands at the next frame.
            EXPECT_NEAR(s.menuLoads[0] - s.createdAt, 3.0, 2 * kStep);
            // Gate, host and canvas outlive the launch scene.
            EXPECT_NE(s.e.findAny("Gate"), nullptr);
            EXPECT_NE(s.e.find(ads::kAdHostName), nullptr);
            EXPECT_NE(s.e.findAny("InternetCanvas"), nullptr);
        }
    }
}

TEST(LaunchGate, OfflineThenFocusGainedConnectedOpensTheMenuThreeSecondsLater) {
    GateScenes s(false);
    run(s.e, 1);
    s.focus(false);  // losing focus changes nothing
    // A returning connection is not noticed by itself: a second later the canvas is still up. The
    // gate looks again when focus is gained, and the three seconds count from there.
    s.e.app().setInternetReachable(true);
    run(s.e, 1);
    EXPECT_TRUE(s.canvasOn());
    EXPECT_FALSE(s.hostOn());
    s.focus(true);
    const double gainedAt = s.e.time().time();
    EXPECT_FALSE(s.canvasOn());
    EXPECT_TRUE(s.hostOn());
    run(s.e, 5);
    ASSERT_EQ(s.menuLoads.size(), 1u);
    EXPECT_NEAR(s.menuLoads[0] - gainedAt, 3.0, 2 * kStep);
}

// The focus gain does not replace the pending load. With focus gained about 1 s in, the menu loads
// near 3 s and again near 4 s, the second from the gate that outlived the launch scene.
TEST(LaunchGate, FocusGainInTheLaunchSceneStacksASecondDelayedLoad) {
    GateScenes s(true);
    run(s.e, 1);
    s.focus(true);
    const double gainedAt = s.e.time().time();
    run(s.e, 6);
    ASSERT_EQ(s.menuLoads.size(), 2u);
    EXPECT_NEAR(s.menuLoads[0] - s.createdAt, 3.0, 2 * kStep);
    EXPECT_NEAR(s.menuLoads[1] - gainedAt, 3.0, 2 * kStep);
}

TEST(LaunchGate, OutsideTheLaunchSceneFocusSwitchesCanvasAndHostButLoadsNothing) {
    GateScenes s(true);
    // Four seconds take the game past the delayed load, so everything below happens in the menu
    // scene with menuLoads already at 1.
    run(s.e, 4);
    ASSERT_EQ(s.e.scenes().activeBuildIndex(), scenes::kMenuScene);
    s.e.app().setInternetReachable(false);
    s.focus(true);
    EXPECT_TRUE(s.canvasOn());
    EXPECT_FALSE(s.hostOn());
    EXPECT_EQ(s.e.find(ads::kAdHostName), nullptr);  // guarded calls find nothing
    s.e.app().setInternetReachable(true);
    // Losing focus does not refresh anything, even though the connection is back; the canvas goes
    // with the next gain.
    s.focus(false);
    EXPECT_TRUE(s.canvasOn());
    s.focus(true);
    EXPECT_FALSE(s.canvasOn());
    EXPECT_TRUE(s.hostOn());
    // The button is held to the same rule as focus: five seconds would cover its delay, yet the
    // count stays at 1.
    s.e.findAny("Gate")->get<game::OpenInternetCanvas>()->LoadNextSceneButton();
    run(s.e, 5);
    EXPECT_EQ(s.menuLoads.size(), 1u);
    EXPECT_EQ(s.e.scenes().activeBuildIndex(), scenes::kMenuScene);
}

// Both references are left unset, so the gate has to cope with that at creation and again on the
// focus gain, which comes after the menu has opened and adds no load.
TEST(LaunchGate, GateWithoutCanvasOrHostStillOpensTheMenu) {
    engine::Engine e;
    int menuLoads = 0;
    buildList(e,
              {[](engine::Engine& en) { en.createObject("Gate").add<game::OpenInternetCanvas>(); },
               [&](engine::Engine&) { ++menuLoads; }});
    e.scenes().load(0);
    run(e, 4);
    e.app().reportFocus(true);
    run(e, 1);
    EXPECT_EQ(menuLoads, 1);
}

// Unlike the gate, the splash decides once: started offline, it stays put although the connection
// and a focus gain follow directly after its first frame.
TEST(SplashScreen, OpensTheMenuThreeSecondsAfterItsFirstFrameOnlyWhenConnected) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        engine::Engine e;
        e.app().setInternetReachable(online);
        std::vector<double> menuLoads;
        buildList(e, {[](engine::Engine& en) {
                          en.createObject("Splash").add<game::SplashScreenScene>();
                      },
                      [&](engine::Engine& en) { menuLoads.push_back(en.time().time()); }});
        e.scenes().load(0);
        e.step(kStep);
        const double firstFrame = e.time().time();
        e.app().setInternetReachable(true);  // the splash never checks again
        e.app().reportFocus(true);
        run(e, 10);
        ASSERT_EQ(menuLoads.size(), online ? 1u : 0u);
        if (online) {
            EXPECT_NEAR(menuLoads[0] - firstFrame, 3.0, 2 * kStep);
        }
    }
}
