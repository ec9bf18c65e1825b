/*
 * Plays the menu frame by frame: the fixture builds the menu scene in an engine of its own and
 * runs one frame, then each test taps screen areas or calls the menu's button methods. Results are
 * read from the switched-on state of named objects, the GUI draw list, the store and the log. The
 * draw list belongs to the latest frame, so a change made by a button method shows there only
 * after another step, while object switches and log lines are checked straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/Gui.h"
#include "engine/store/Store.h"
#include "game/shell/SlectChild.h"
#include "game/state/StoredKeys.h"
#include "scenes/SceneIndex.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;

namespace {

constexpr float kW = 1280, kH = 720;

// Build index 1 is the menu with its children, canvases, ad panel and the ad host; index 2 is
// the play scene.
struct Menu : ::testing::Test {
    engine::Engine e;
    game::SlectChild* menu = nullptr;
    bool playBuilt = false;

    void SetUp() override {
        auto skin = std::make_shared<engine::Skin>();
        // Each style is named after its own index, so a drawn item's style name tells which slot
        // of the skin the menu picked for it. The expected strings such as "02" rest on this.
        for (int i = 0; i < 10; ++i) skin->customStyles.emplace_back().name = std::to_string(i);
        buildList(e, {nullptr,
                      [this, skin](engine::Engine& en) {
                          makeAdHost(en);
                          auto& m = en.createObject("Menu").add<game::SlectChild>();
                          m.child1 = en.createObject("child1").ref();
                          m.child2 = en.createObject("child2").ref();
                          m.child3 = en.createObject("child3").ref();
                          m.child4 = en.createObject("child4").ref();
                          engine::Object& panel = en.createObject("addPanel");
                          panel.setSwitchedOn(false);
                          m.addPanel = panel.ref();
                          m.privacyCanvas = en.createObject("privacyCanvas").ref();
                          m.menuCanvas = en.createObject("menuCanvas").ref();
                          m.mySkin = skin;
                          menu = &m;
                      },
                      [this](engine::Engine&) { playBuilt = true; }});
        // The load is requested here and the step lets it happen, so `menu` is set and one frame
        // has been drawn before a test body starts.
        e.scenes().load(1);
        e.step(kStep);
    }

    bool on(const char* name) { return e.findAny(name)->switchedOn(); }
    int shownChild() {
        // 0 means that no child is on. Once a second one is found the result becomes -1 and stays
        // there, because -1 counts as non-zero for the children that follow.
        int shown = 0;
        for (int i = 1; i <= 4; ++i)
            if (on(("child" + std::to_string(i)).c_str())) shown = shown ? -1 : i;
        return shown;  // -1 when more than one
    }
    // Style names of the buttons drawn in the latest frame, in draw order.
    std::string buttons() {
        // An item without a style adds "?", so an unstyled button fails the comparison instead of
        // going unnoticed.
        std::string s;
        for (const auto& item : e.gui().drawList())
            if (item.kind == engine::GuiDrawItem::Kind::Button)
                s += item.style ? item.style->name : "?";
        return s;
    }
    std::string label() {
        for (const auto& item : e.gui().drawList())
            if (item.kind == engine::GuiDrawItem::Kind::Label) return item.text;
        return "";
    }
    // Taps the middle of the area and runs one frame, so the tap has been handled and the draw
    // list is fresh when this returns.
    void tap(engine::Rect r) {
        e.input().tap(r.x + r.width / 2, r.y + r.height / 2);
        e.step(kStep);
    }
    // These areas repeat the menu's layout as fractions of the screen. For `kNext` the left edge
    // is 0.85 * 1280 = 1088 and the width 0.13 * 1280 = 166.4, so a tap lands at x = 1171.2. A
    // change to the menu's layout has to be made here too.
    const engine::Rect kNext{0.85f * kW, 0.33f * kH, 0.13f * kW, 0.23f * kH};
    const engine::Rect kPrev{0.01f * kW, 0.33f * kH, 0.13f * kW, 0.23f * kH};
    const engine::Rect kPlay{0.4f * kW, 0.01f * kH, 0.2f * kW, 0.1f * kH};
};

}  // namespace

TEST_F(Menu, OpensOnTheFirstChildWithWalletNextAndPlay) {
    EXPECT_EQ(e.store().getString(game::keys::kPrivacy), "true");
    EXPECT_TRUE(e.store().hasKey(game::keys::kMoney));
    EXPECT_TRUE(on("menuCanvas"));
    EXPECT_FALSE(on("privacyCanvas"));
    EXPECT_EQ(shownChild(), 1);
    const auto& drawn = e.gui().drawList();
    // Exactly three items are drawn: with the first child shown there is no previous button, and
    // the indices below rely on the order label, next, play.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, engine::GuiDrawItem::Kind::Label);
    EXPECT_EQ(drawn[0].text, "Total 0");
    EXPECT_EQ(drawn[0].style->name, "9");
    EXPECT_EQ(drawn[0].rect, (engine::Rect{0.05f * kW, 0.05f * kH, 0.37f * kW, 0.2f * kH}));
    EXPECT_EQ(drawn[1].rect, kNext);
    EXPECT_EQ(drawn[2].rect, kPlay);
    EXPECT_EQ(drawn[1].text, "");
    EXPECT_EQ(buttons(), "02");
}

TEST_F(Menu, ArrowsStepThroughTheChildrenAndHideAtTheEnds) {
    struct Step {
        bool next;
        int child;
        const char* buttons;  // styles drawn: 0 next, 1 previous, 2 play
    };
    // The rows form one walk, each starting where the row before ended: 1 to 4 and back to 1. They
    // can't be reordered singly. Style 0 is missing at child 4 and style 1 at child 1, where no
    // neighbour is left on that side.
    const Step steps[] = {{true, 2, "012"},  {true, 3, "012"},  {true, 4, "12"},
                          {false, 3, "012"}, {false, 2, "012"}, {false, 1, "02"}};
    for (const Step& s : steps) {
        tap(s.next ? kNext : kPrev);
        SCOPED_TRACE(s.child);
        EXPECT_EQ(shownChild(), s.child);
        EXPECT_EQ(buttons(), s.buttons);
        EXPECT_EQ(e.log().lines().back(), std::to_string(s.child));
    }
}

TEST_F(Menu, WalletLabelIsReadAnewEachPass) {
    e.store().setInt(game::keys::kMoney, 7);
    e.step(kStep);
    EXPECT_EQ(label(), "Total 7");
    e.store().setInt(game::keys::kMoney, 107);
    e.step(kStep);
    EXPECT_EQ(label(), "Total 107");
}

TEST_F(Menu, PlayStoresTheChosenChildAndOpensThePark) {
    // Two taps move from child 1 to child 3, which is the number expected in the store.
    tap(kNext);
    tap(kNext);
    tap(kPlay);
    EXPECT_EQ(e.store().getInt(game::keys::kPlayer), 3);
    // The stored choice can be read right after the tap, but the scene change needs one more
    // frame.
    e.step(kStep);
    EXPECT_TRUE(playBuilt);
    EXPECT_EQ(e.scenes().activeBuildIndex(), scenes::kParkScene);
}

TEST_F(Menu, PrivacyCanvasHidesControlsAndBannerThenRestoresBoth) {
    tap(kNext);
    menu->privacyOpenBtn();
    EXPECT_TRUE(menu->iscanvasshow);
    EXPECT_TRUE(on("privacyCanvas"));
    EXPECT_FALSE(on("menuCanvas"));
    EXPECT_EQ(e.log().lines().back(), "banner hidden");
    e.step(kStep);
    EXPECT_TRUE(e.gui().drawList().empty());
    EXPECT_EQ(shownChild(), 2);  // the model stays visible
    // Overwrites what the menu stored at its start, so the check below sees what `privacyDoneBtn`
    // itself writes.
    e.store().setString(game::keys::kPrivacy, "");
    menu->privacyDoneBtn();
    EXPECT_FALSE(menu->iscanvasshow);
    EXPECT_EQ(e.store().getString(game::keys::kPrivacy), "true");
    EXPECT_FALSE(on("privacyCanvas"));
    EXPECT_TRUE(on("menuCanvas"));
    EXPECT_EQ(e.log().lines().back(), "banner shown");
    e.step(kStep);
    EXPECT_EQ(buttons(), "012");
}

TEST_F(Menu, BannerComesEightSecondsAfterStartEvenOverThePrivacyCanvas) {
    run(e, 2);
    menu->privacyOpenBtn();
    // 2 s and 5.9 s make 7.9 s, just short of the eight; the further 0.2 s passes it. The canvas
    // opened in between neither stops nor restarts the wait.
    run(e, 5.9);
    EXPECT_EQ(countLines(e, "banner shown"), 0);
    run(e, 0.2);
    EXPECT_EQ(countLines(e, "banner shown"), 1);
    EXPECT_TRUE(on("privacyCanvas"));
}

TEST_F(Menu, OfflineBannerCallsLogInsteadAndTheMenuStillWorks) {
    e.app().setInternetReachable(false);
    menu->privacyOpenBtn();
    menu->privacyDoneBtn();
    // One line for opening and one for closing. No frames are run before this count, so the timed
    // banner call can't add a third.
    EXPECT_EQ(countLines(e, "Put your functionality here"), 2);
    EXPECT_EQ(countLines(e, "banner shown") + countLines(e, "banner hidden"), 0);
    e.step(kStep);
    tap(kNext);
    EXPECT_EQ(shownChild(), 2);
}

TEST_F(Menu, WatchAddSwitchesTheAdPanelOn) {
    EXPECT_FALSE(on("addPanel"));
    menu->watchAdd();
    EXPECT_TRUE(on("addPanel"));
}
