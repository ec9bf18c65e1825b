/*
 * Checks the privacy screen's switching between its own canvas and any number of menu canvases,
 * together with the banner calls that go with it. `PrivacyScene` builds the screen at index 0 and
 * runs one frame, which already performs the first switch. Tests then call the screen's button
 * methods and compare a short string of canvas states, the log and the store.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/shell/PrivacyCanvas.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;

namespace {

// Build index 0: the ad host, the privacy screen with `menus` menu canvases, and the canvases
// (the privacy canvas starts on and the menus off, so creation has to switch them).
struct PrivacyScene {
    engine::Engine e;
    game::PrivacyCanvas* privacy = nullptr;
    int rewardedBuilds = 0;

    explicit PrivacyScene(int menus, bool online = true) {
        // Set before the scene loads, because the screen makes its first banner call while
        // starting and that call already depends on the connection.
        e.app().setInternetReachable(online);
        buildList(e, {[this, menus](engine::Engine& en) {
                          makeAdHost(en);
                          engine::Object& screen = en.createObject("Privacy");
                          engine::Object& canvas = en.createObject("privacyCanvas");
                          privacy = &screen.add<game::PrivacyCanvas>();
                          privacy->privacyCanvas = canvas.ref();
                          for (int i = 0; i < menus; ++i) {
                              engine::Object& m = en.createObject("menu" + std::to_string(i));
                              m.setSwitchedOn(false);
                              privacy->menuCanvases.push_back(m.ref());
                          }
                      },
                      nullptr, [this](engine::Engine&) { ++rewardedBuilds; }});
        e.scenes().load(0);
        e.step(kStep);
    }
    // "P" for the privacy canvas, then "M" per menu canvas: upper case on, lower case off.
    std::string canvases() {
        // With two menu canvases "pMM" means that the menus are showing and "Ppm" style mixtures
        // would reveal a canvas that was missed. Letters follow the order of `menuCanvases`.
        std::string s = e.findAny("privacyCanvas")->switchedOn() ? "P" : "p";
        for (const auto& ref : privacy->menuCanvases) s += ref->switchedOn() ? "M" : "m";
        return s;
    }
};

}  // namespace

TEST(PrivacyScreen, StartsOnTheMenusWithTheBannerAndSwitchesBothWays) {
    PrivacyScene s(2);
    EXPECT_EQ(s.canvases(), "pMM");
    // Compares the whole log, so a second banner call or any other line during the start would
    // fail here.
    EXPECT_EQ(s.e.log().lines(), (std::vector<std::string>{"banner shown"}));
    EXPECT_EQ(s.e.store().getString(game::keys::kPrivacy), "true");

    s.privacy->privacyOpenBtn();
    EXPECT_EQ(s.canvases(), "Pmm");
    EXPECT_EQ(s.e.log().lines().back(), "banner hidden");

    s.e.store().setString(game::keys::kPrivacy, "");
    s.privacy->privacyDoneBtn();
    EXPECT_EQ(s.canvases(), "pMM");
    EXPECT_EQ(s.e.log().lines().back(), "banner shown");
    EXPECT_EQ(s.e.store().getString(game::keys::kPrivacy), "true");
}

TEST(PrivacyScreen, OfflineSwitchesCanvasesAndLogsInsteadOfBannerCalls) {
    PrivacyScene s(1, false);
    s.privacy->privacyOpenBtn();
    EXPECT_EQ(s.canvases(), "Pm");
    s.privacy->privacyDoneBtn();
    EXPECT_EQ(s.canvases(), "pM");
    // Three lines for three banner calls: one from the start, one from opening and one from
    // closing. The canvases switch all the same.
    EXPECT_EQ(s.e.log().lines(), std::vector<std::string>(3, "Put your functionality here"));
}

TEST(PrivacyScreen, WithoutMenuCanvasesOnlyThePrivacyCanvasSwitches) {
    // With an empty `menuCanvases` the state string is a single letter, and both button methods
    // must cope with having no menu to switch.
    PrivacyScene s(0);
    s.privacy->privacyOpenBtn();
    EXPECT_EQ(s.canvases(), "P");
    s.privacy->privacyDoneBtn();
    EXPECT_EQ(s.canvases(), "p");
}

TEST(PrivacyScreen, OpenRewardedSceneLoadsBuildIndexTwo) {
    PrivacyScene s(1);
    s.privacy->openPark();
    // The load takes effect in the next frame, so the build count is read after this step.
    s.e.step(kStep);
    EXPECT_EQ(s.rewardedBuilds, 1);
    EXPECT_EQ(s.e.scenes().activeBuildIndex(), scenes::kParkScene);
}
