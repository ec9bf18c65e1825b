/*
 * Exercises the shell's dialogs and small text components: the low-memory notice, the rate-us
 * prompt, the version label and the self-clearing text. The two dialog fixtures each own an
 * engine, so a second fixture object stands for a separate run of the game. Tests report device
 * events or advance game time in steps, then look at whether the dialog's object is switched on
 * and at what the app recorded, such as started activities, opened addresses or a quit request.
 */
#include <gtest/gtest.h>

#include "engine/device/ActionLauncher.h"
#include "engine/gui/Ui.h"
#include "game/shell/CheckMemoryDevice.h"
#include "game/shell/CommentDialogue.h"
#include "game/shell/TextHideScript.h"
#include "game/shell/VersionShowScript.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;

namespace {

// Build index 0: the low-memory component with its dialog and, when asked, an action launcher
// below it; index 1 is empty. One engine: one run of the game.
struct MemoryGame {
    engine::Engine e;
    game::CheckMemoryDevice* device = nullptr;

    void start(bool withLauncher) {
        // The builder stores device through the captured this, so a MemoryGame must stay where it
        // is once started.
        buildList(e, {[this, withLauncher](engine::Engine& en) {
                          engine::Object& o = en.createObject("Memory");
                          device = &o.add<game::CheckMemoryDevice>();
                          engine::Object& dialogue = en.createObject("LowMemoryDialogue", &o);
                          dialogue.setSwitchedOn(false);
                          device->LowMemoryDialogue = dialogue.ref();
                          if (!withLauncher) return;
                          auto& l = en.createObject("Launcher", &o).add<engine::ActionLauncher>();
                          l.action = "android.settings.INTERNAL_STORAGE_SETTINGS";
                          // The second entry has no "=", to show that a malformed extra is dropped
                          // without stopping the launch.
                          l.extras = {"from=game", "broken"};
                          l.chooserTitle = "Storage";
                      },
                      nullptr});
        // The load is carried out by the step that follows, so device is set by the time start()
        // returns.
        e.scenes().load(0);
        e.step(kStep);
    }
    // findAny() also finds objects that are switched off, which find() does not; the dialog spends
    // most of its time in that state.
    bool shown() { return e.findAny("LowMemoryDialogue")->switchedOn(); }
    void lowMemory() {
        // The frame stepped after each report lets the component's reaction finish before a test
        // looks.
        e.app().reportLowMemory();
        e.step(kStep);
    }
    void focus(bool on) {
        e.app().reportFocus(on);
        e.step(kStep);
    }
};
// Inherits the game, so each test gets a fresh engine and calls start() itself with or without a
// launcher.
struct MemoryScene : ::testing::Test, MemoryGame {};

}  // namespace

// Losing focus must leave the dialog up; gaining it hides it. The second notice shows that neither
// way of hiding it silences later ones.
TEST_F(MemoryScene, NoticeShowsTheDialogAndFocusGainOrCancelHidesIt) {
    start(false);
    lowMemory();
    EXPECT_TRUE(shown());
    focus(false);
    EXPECT_TRUE(shown());
    focus(true);
    EXPECT_FALSE(shown());
    lowMemory();
    device->CancelDialogue();
    EXPECT_FALSE(shown());
}

// Scene 1 is empty, so a dialog that still appears there proves that both the object and its
// low-memory subscription outlived the load.
TEST_F(MemoryScene, SurvivesSceneLoadsWithItsSubscription) {
    start(false);
    e.scenes().load(1);
    e.step(kStep);
    ASSERT_EQ(e.scenes().activeBuildIndex(), 1);
    lowMemory();
    EXPECT_TRUE(shown());
}

// NeverAsk is class-wide in the scenes' terms but kept per run: a second engine in the same
// process, playing beside the first, still asks.
TEST_F(MemoryScene, NeverAskAgainSilencesLaterNoticesForTheRunOnly) {
    start(false);
    // This game is already running when the choice is made, while next below starts afterwards;
    // together they would catch a flag shared through the process in either direction.
    MemoryGame other;
    other.start(false);
    lowMemory();
    device->NeverAskAgain();
    EXPECT_FALSE(shown());
    lowMemory();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(e.runState<game::CheckMemoryRun>().NeverAsk);
    other.lowMemory();
    EXPECT_TRUE(other.shown());
    EXPECT_FALSE(other.e.runState<game::CheckMemoryRun>().NeverAsk);
    MemoryGame next;  // the next launch
    next.start(false);
    next.lowMemory();
    EXPECT_TRUE(next.shown());
}

// The valid extra goes through and the broken one leaves only a log line. Opening the settings
// does not hide the dialog; the focus gained on return does.
TEST_F(MemoryScene, OpenStorageSettingsStartsTheLaunchersIntentAndKeepsTheDialog) {
    start(true);
    lowMemory();
    device->OpenStorageSettings();
    ASSERT_EQ(e.app().startedActivities().size(), 1u);
    const engine::Intent& intent = e.app().startedActivities()[0];
    EXPECT_EQ(intent.action, "android.settings.INTERNAL_STORAGE_SETTINGS");
    EXPECT_EQ(intent.extras, (std::map<std::string, std::string>{{"from", "game"}}));
    EXPECT_EQ(intent.chooserTitle, "Storage");
    EXPECT_EQ(e.log().lines().back(),
              "ActionLauncher on \"Memory/Launcher\": extra \"broken\" is not key=value; left out");
    EXPECT_TRUE(shown());
    focus(true);  // back from the settings screen
    EXPECT_FALSE(shown());
}

TEST_F(MemoryScene, WithoutALauncherOpenStorageSettingsDoesNothing) {
    start(false);
    device->OpenStorageSettings();
    EXPECT_TRUE(e.app().startedActivities().empty());
    device->QuiteApplicationNow();
    // Quitting is recorded as a request, so the engine is still there to be asked.
    EXPECT_TRUE(e.app().quitRequested());
}

namespace {

// The panel and the component sit on separate objects, so switching the panel off does not stop
// the component's timer. The step in the constructor runs the first frame.
struct RateUs {
    engine::Engine e;
    game::CommentDialogue* dialog = nullptr;

    RateUs() {
        engine::Object& panel = e.createObject("RateUs");
        panel.setSwitchedOn(false);
        dialog = &e.createObject("Comment").add<game::CommentDialogue>();
        dialog->commentDialogueCheck = panel.ref();
        e.step(kStep);
    }
    bool shown() { return e.findAny("RateUs")->switchedOn(); }
};

}  // namespace

TEST(RateUsDialog, ShowsAfterThirtySecondsOfGameTimeAndStaysUp) {
    RateUs r;
    // 29.8 s stays short of the limit and the further 0.3 s passes it, bracketing the 30 s delay.
    run(r.e, 29.8);
    EXPECT_FALSE(r.shown());
    run(r.e, 0.3);
    EXPECT_TRUE(r.shown());
    // Switching the panel off directly is not a dismissal, so the component, still due, brings it
    // back on the next frame.
    r.e.findAny("RateUs")->setSwitchedOn(false);
    r.e.step(kStep);
    EXPECT_TRUE(r.shown());  // switched on again every frame
}

TEST(RateUsDialog, TimerStandsStillAtTimeScaleZero) {
    RateUs r;
    r.e.time().setTimeScale(0);
    // Twice the usual delay goes by in steps, yet no game time is added.
    run(r.e, 60);
    EXPECT_FALSE(r.shown());
}

TEST(RateUsDialog, DismissalsHideItForAnotherThirtySecondsOrForGood) {
    struct Case {
        const char* name;
        // A pointer to the dismissing method lets one test body drive all three.
        void (game::CommentDialogue::*op)();
        bool backAfter30;
        std::size_t urlsOpened;
    };
    const Case cases[] = {
        {"temporary", &game::CommentDialogue::DismissDialogueTemporary, true, 0},
        {"permanent", &game::CommentDialogue::DismissDialoguePermanetly, false, 0},
        {"rated", &game::CommentDialogue::CommentUS, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RateUs r;
        run(r.e, 31);
        ASSERT_TRUE(r.shown());
        (r.dialog->*c.op)();
        EXPECT_FALSE(r.shown());
        r.e.step(kStep);
        EXPECT_FALSE(r.shown());
        // With the single step before it this is still under 30 s since the dismissal, so even the
        // temporary one must be hidden. The 100 s after that go well past the delay and separate
        // it from the two permanent ones.
        run(r.e, 29.5);
        EXPECT_FALSE(r.shown());
        run(r.e, 100);
        EXPECT_EQ(r.shown(), c.backAfter30);
        // An assertion rather than an expectation, so that the index below is never out of range.
        ASSERT_EQ(r.e.app().openedUrls().size(), c.urlsOpened);
        if (c.urlsOpened) {
            EXPECT_EQ(r.e.app().openedUrls()[0],
                      "https://play.google.com/store/apps/details?id=com.xmaspark.christmaspark");
        }
    }
}

// One dialog at a time: due while another dialog, panel or screen is up, it waits and comes once
// none is; up when another comes, it steps back and returns after. Its own canvas, marked as a
// dialog too, holds nothing back.
TEST(RateUsDialog, WaitsWhileAnotherDialogIsUp) {
    enum class Other { Panel, Modal, FullScreenAd, Own };
    const struct {
        const char* name;
        Other other;
        bool waits;
    } cases[] = {{"a panel (the privacy screen, watch an ad)", Other::Panel, true},
                 {"a modal dialog (the parental gate, a consent form)", Other::Modal, true},
                 {"a full-screen ad", Other::FullScreenAd, true},
                 {"its own canvas", Other::Own, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RateUs r;
        // Marks the prompt's own canvas as a dialog in every case, so each also checks that the
        // prompt does not count itself as another dialog.
        r.e.findAny("RateUs")->add<engine::Canvas>().dialog = true;
        engine::Object& panel = r.e.createObject("Privacy");
        panel.setSwitchedOn(false);
        panel.add<engine::Canvas>().dialog = true;
        bool adUp = false;
        // The cover is a callback reading adUp, so raise() only has to change the variable.
        r.e.input().setCover([&] { return adUp; });
        auto raise = [&](bool up) {
            switch (c.other) {
                case Other::Panel:
                    panel.setSwitchedOn(up);
                    break;
                case Other::Modal:
                    r.e.gui().setModal(up ? r.dialog : nullptr);
                    break;
                case Other::FullScreenAd:
                    adUp = up;
                    break;
                case Other::Own:
                    break;
            }
        };
        raise(true);
        // 40 s is past the 30 s delay, so a hidden prompt here is being held back and is not
        // merely early. A waiting case then goes hidden, shown, hidden, shown, while its own
        // canvas keeps it shown throughout.
        run(r.e, 40);
        EXPECT_EQ(r.shown(), !c.waits) << "due while the other is up";
        raise(false), r.e.step(kStep);
        EXPECT_TRUE(r.shown()) << "none is up";
        raise(true), r.e.step(kStep);
        EXPECT_EQ(r.shown(), !c.waits) << "another comes over it";
        raise(false), r.e.step(kStep);
        EXPECT_TRUE(r.shown()) << "back once it has gone";
    }
}

// CommentUS() is called without waiting for the prompt to be due. An address of another scheme
// opens nothing and is logged with the object, the field and the value.
TEST(RateUsDialog, StorePageThatIsNoWebAddressIsReported) {
    RateUs r;
    r.dialog->storePageUrl = "market://details";
    r.dialog->CommentUS();
    EXPECT_TRUE(r.e.app().openedUrls().empty());
    EXPECT_EQ(r.e.log().lines().back(),
              "CommentDialogue on \"Comment\": storePageUrl \"market://details\" is not an http or "
              "https address");
}

// An empty version still shows the prefix, giving just "V".
TEST(VersionLabel, ShowsVFollowedByTheVersion) {
    for (const char* version : {"1.4.2", ""}) {
        engine::Engine e;
        engine::Object& o = e.createObject("Version");
        auto& text = o.add<engine::UiText>();
        o.add<game::VersionShowScript>().version = version;
        e.step(kStep);
        EXPECT_EQ(text.text, std::string("V") + version);
    }
}

// No frame is stepped: the text is emptied at once when the component is added and again at
// switch-on. Switching off leaves it alone.
TEST(HiddenText, IsEmptiedEachTimeItsObjectIsSwitchedOn) {
    engine::Engine e;
    engine::Object& o = e.createObject("Status");
    auto& text = o.add<engine::UiText>();
    text.text = "Loading";
    o.add<game::TextHideScript>();
    EXPECT_EQ(text.text, "");
    text.text = "Reward granted";
    o.setSwitchedOn(false);
    EXPECT_EQ(text.text, "Reward granted");
    o.setSwitchedOn(true);
    EXPECT_EQ(text.text, "");
}
