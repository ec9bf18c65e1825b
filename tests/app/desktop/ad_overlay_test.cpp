#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "sdk/applovin/AppLovin.h"
#include "sdk/sim/Simulator.h"
#include "tests/app/desktop/RecordingPainter.h"
#include "tests/support/TestSimulator.h"

namespace {

using sdk::sim::Anchor;
using sdk::sim::Format;
using sdk::sim::Network;

class AdOverlayTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    TestSimulator sim{engine, {}, sdk::sim::Profile::manual(), 3};
    AdOverlay overlay{engine, sim, sdk::sim::Profile::manual()};
    desktop_test::RecordingPainter painter;

    void showBanner(Network network, bool testMode) {
        sim.placeBanner(sdk::sim::Simulator::newBannerId(),
                        {{network, Anchor::Bottom, sdk::sim::bannerRect(Anchor::Bottom, 0.5f, 0.1f),
                          "unit", testMode},
                         {}});
    }
};

TEST_F(AdOverlayTest, BannersShowTheirNetworkAndTestModeAtTheirPlace) {
    showBanner(Network::AdMob, true);
    showBanner(Network::Orvia, false);
    overlay.paint(painter);

    ASSERT_FALSE(painter.fills.empty());
    // Half of 1000 is 500 wide, which leaves 250 on either side; a tenth of 500 is 50 high, so the
    // top edge is at 450.
    EXPECT_EQ(painter.fills.front(),
              (engine::Rect{250, 450, 500, 50}));  // bottom centre, in pixels
    EXPECT_EQ(painter.words(), (std::vector<std::string>{"Test Ad", "AdMob", "Orvia"}));
}

// The banner's text grows with the GUI on a large screen, as the rest of the GUI does, and keeps
// its size up to 720 pixels high.
TEST_F(AdOverlayTest, BannerTextScalesWithTheScreen) {
    showBanner(Network::AdMob, false);
    struct Case {
        float width, height;
        int size;  // of "AdMob": 0.45 of the banner's height (a tenth of the screen's)
    };
    for (const Case c : {Case{1000, 500, 22}, Case{1280, 720, 32}, Case{3840, 2160, 97}}) {
        SCOPED_TRACE(c.height);
        painter = {};
        painter.screenWidth = c.width, painter.screenHeight = c.height;
        overlay.paint(painter);
        ASSERT_EQ(painter.words(), (std::vector<std::string>{"AdMob"}));
        EXPECT_EQ(painter.texts.front().size, c.size);
    }
}

// The parental gate shows alone: its backdrop covers the banner, which takes no press under it.
TEST_F(AdOverlayTest, NoBannerShowsOverTheParentalGate) {
    struct Dialog : engine::Component {};
    auto& gate = engine.createObject("Gate").add<Dialog>();
    showBanner(Network::AdMob, false);
    engine.gui().setModal(&gate);
    overlay.paint(painter);
    EXPECT_TRUE(painter.fills.empty());
    EXPECT_TRUE(painter.words().empty());
    engine.gui().setModal(nullptr);
}

TEST_F(AdOverlayTest, RewardedAdCountsDownThenOffersItsClose) {
    sim.setViewer(sdk::sim::Viewer::parse("close 100"));  // the person decides when it ends
    bool completed = false;
    sdk::sim::Presentation show;
    // The callback writes to a local variable, so the ad has to end before this test returns.
    show.ended = [&](bool c) { completed = c; };
    sim.present(Network::AppLovin, Format::Rewarded, show);
    sim.settle();

    overlay.paint(painter);
    EXPECT_EQ(painter.words(),
              (std::vector<std::string>{"AppLovin Rewarded", "Reward in 3 s", "3"}));

    painter = {};
    sim.advanceBy(1.5);
    overlay.paint(painter);
    // After 1.5 of 3 seconds the remaining 1.5 is rounded up to 2, and by now the viewer may skip.
    EXPECT_EQ(painter.words(),
              (std::vector<std::string>{"AppLovin Rewarded", "Reward in 2 s", "2", "Skip"}));

    painter = {};
    sim.advanceBy(2);
    overlay.paint(painter);
    EXPECT_EQ(painter.words(),
              (std::vector<std::string>{"AppLovin Rewarded", "Reward earned", "X"}));

    // A tap on the painted close control ends the ad as played.
    const engine::Rect close = painter.texts.back().rect;
    // Taps are given as fractions of the screen, so the centre of the control is divided by the
    // painter's size. The control is the last text painted.
    EXPECT_TRUE(sim.tap((close.x + close.width / 2) / painter.width(),
                        (close.y + close.height / 2) / painter.height()));
    sim.settle();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sim.overlay().fullScreen);
}

TEST_F(AdOverlayTest, TheMediationDebuggerListsTheNetworksWithTheirLoadedFlagsAndRequests) {
    sim.setRequestOptions(sdk::sim::Network::AdMob, {true, "G", true});
    sim.request(sdk::sim::Network::AdMob, sdk::sim::Format::Banner, {}, [](const std::string&) {});
    sim.setRequestOptions(sdk::sim::Network::Orvia, {});
    sim.request(sdk::sim::Network::Orvia, sdk::sim::Format::Rewarded, {},
                [](const std::string&) {});
    sdk::applovin::showMediationDebugger(engine);
    overlay.paint(painter);
    // No ad host in this engine: every network reads as not loaded.
    EXPECT_EQ(painter.words(),
              (std::vector<std::string>{
                  "Mediation Debugger", "placement: none",
                  "AdMob   banner: not loaded   interstitial: not loaded",
                  "latest request: child-directed max-rating=G non-personalised",
                  "AppLovin   banner: not loaded   interstitial: not loaded",
                  "latest request: none", "Orvia   banner: not loaded   interstitial: not loaded",
                  "latest request: untagged", "X"}));
}

}  // namespace
