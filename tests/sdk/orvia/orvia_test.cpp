/*
 * Drives the orvia ad calls against a simulated SDK and compares what comes back, written as lines
 * of text, with the expected sequence. A Recorder turns each listener call into one line and
 * passes it to the fixture, which collects the lines in seen; the banner tests note lines from
 * lambdas instead. Answers are not delivered during the call that asks for them but through the
 * main thread's queue, so a test makes a request and then reads its lines with after().
 */
#include "sdk/orvia/Orvia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "sdk/orvia/Banner.h"
#include "tests/sdk/support/SdkFixture.h"

using namespace sdk::orvia;
using sdk::sim::Format;
using sdk::sim::Network;
using sdk::sim::Viewer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Plays every listener role, noting each call (and that it came on the main thread).
class Recorder : public InitializationListener, public LoadListener, public ShowListener {
  public:
    explicit Recorder(std::function<void(std::string)> note) : note_(std::move(note)) {}

    void initComplete() override { note_("init complete"); }
    void initFailed(InitializationError e, const std::string& message) override {
        note_("init failed " + std::string(name(e)) + " - " + message);
    }
    void adLoaded(const std::string& p) override { note_("loaded " + p); }
    void adFailedToLoad(const std::string& p, LoadError e, const std::string& message) override {
        note_("failed to load " + p + " " + std::string(name(e)) + " - " + message);
    }
    // Leaves the message out of the line, so the expectations for a failed show check the error
    // name but not its text.
    void showFailure(const std::string& p, ShowError e, const std::string&) override {
        note_("show failure " + p + " " + std::string(name(e)));
    }
    void showStart(const std::string& p) override { note_("start " + p); }
    void showClick(const std::string& p) override { note_("click " + p); }
    // Tests for COMPLETED alone, so UNKNOWN would also be written as SKIPPED.
    void showComplete(const std::string& p, CompletionState s) override {
        note_("complete " + p + (s == CompletionState::COMPLETED ? " COMPLETED" : " SKIPPED"));
    }

  private:
    std::function<void(std::string)> note_;
};

class OrviaTest : public SdkFixture {
  protected:
    // Hands out a unique_ptr so that a test can destroy its listener with reset() while a call is
    // pending. The lambda captures the fixture, not the recorder, so several recorders write to
    // the same list of lines.
    std::unique_ptr<Recorder> recorder() {
        return std::make_unique<Recorder>([this](std::string what) { note(std::move(what)); });
    }
};

}  // namespace

TEST(OrviaValues, NamesAndNumbersAsTheSdkReportsThem) {
    // Pins the numeric values, so inserting or reordering an enumerator before these fails here.
    EXPECT_EQ(static_cast<int>(CompletionState::SKIPPED), 0);
    EXPECT_EQ(static_cast<int>(CompletionState::COMPLETED), 1);
    EXPECT_EQ(static_cast<int>(CompletionState::UNKNOWN), 2);
    EXPECT_EQ(static_cast<int>(BannerPosition::CENTER), 6);
    EXPECT_EQ(name(LoadError::NO_FILL), "NO_FILL");
    EXPECT_EQ(name(ShowError::VIDEO_PLAYER_ERROR), "VIDEO_PLAYER_ERROR");
    EXPECT_EQ(name(InitializationError::AD_BLOCKER_DETECTED), "AD_BLOCKER_DETECTED");
}

TEST_F(OrviaTest, InitialisationCompletesOnlineWithAGameIdAndFailsOtherwise) {
    auto r = recorder();
    initialize(engine, "1234", true, r.get());
    EXPECT_THAT(seen, IsEmpty());  // nothing before the main thread drains the queue
    EXPECT_THAT(after(0), ElementsAre("init complete"));
    // Still online, so the empty identifier alone causes this failure; the earlier success does
    // not stop a new call from being answered.
    initialize(engine, "", false, r.get());
    EXPECT_THAT(after(0),
                ElementsAre("init failed INVALID_ARGUMENT - the game identifier is empty"));
    online = false;
    initialize(engine, "1234", false, r.get());
    EXPECT_THAT(after(0),
                ElementsAre("init failed INTERNAL_ERROR - could not reach the ad service"));
    EXPECT_EQ(sim.journal().front(), "orvia initialize 1234 test=true");
}

TEST_F(OrviaTest, LoadsReportTheirPlacementAndEachKindOfFailure) {
    auto r = recorder();
    load(engine, "video", r.get());
    EXPECT_THAT(after(0), ElementsAre("loaded video"));
    const struct {
        const char* cause;  // a queued outcome, or "offline"
        const char* line;
    } causes[] = {
        {"fail", "failed to load video NO_FILL - no ad to show"},
        {"INTERNAL_ERROR", "failed to load video INTERNAL_ERROR - internal error"},
        {"offline", "failed to load video TIMEOUT - the request timed out"},
    };
    for (const auto& c : causes) {
        // Set afresh for each row. The offline row queues no outcome, which leaves the missing
        // connection as the cause of its TIMEOUT.
        online = std::string(c.cause) != "offline";
        if (online) queueOutcome(Network::Orvia, Format::Interstitial, c.cause);
        load(engine, "video", r.get());
        EXPECT_THAT(after(0), ElementsAre(c.line)) << c.cause;
    }
}

TEST_F(OrviaTest, AShowReportsStartClickAndHowItCompleted) {
    const struct {
        const char* viewer;
        std::vector<std::string> calls;
    } cases[] = {
        {"watch", {"start Rewarded_Video", "complete Rewarded_Video COMPLETED"}},
        {"skip", {"start Rewarded_Video", "complete Rewarded_Video SKIPPED"}},
        {"click",
         {"start Rewarded_Video", "click Rewarded_Video", "complete Rewarded_Video COMPLETED"}},
    };
    auto r = recorder();
    for (const auto& c : cases) {
        sim.setViewer(Viewer::parse(c.viewer));
        load(engine, "Rewarded_Video", r.get());
        // Takes the "loaded" line out of the way, so that calls begins with the show.
        after(0);
        show(engine, "Rewarded_Video", r.get());
        std::vector<std::string> calls = after(0);
        EXPECT_TRUE(sim.overlay().shows(Network::Orvia, Format::Rewarded));  // "reward" in its name
        show(engine, "Rewarded_Video", r.get());                             // while on screen
        EXPECT_THAT(after(0), ElementsAre("show failure Rewarded_Video ALREADY_SHOWING"));
        // Lets the ad run to its end and adds the remaining lines to those from the start; for
        // "watch" the two parts together give start, then complete COMPLETED.
        for (const auto& call : after(10)) calls.push_back(call);
        EXPECT_EQ(calls, c.calls) << c.viewer;
    }
}

TEST_F(OrviaTest, AShowFailsUnlessLoadedAndARefusedShowKeepsTheAd) {
    auto r = recorder();
    show(engine, "inter", r.get());
    EXPECT_THAT(after(0), ElementsAre("show failure inter NOT_READY"));
    load(engine, "inter", r.get());
    after(0);
    // Queued after the load was answered, so the outcome falls on the show instead.
    queueOutcome(Network::Orvia, Format::Interstitial, "VIDEO_PLAYER_ERROR");
    show(engine, "inter", r.get());
    EXPECT_THAT(after(0), ElementsAre("show failure inter VIDEO_PLAYER_ERROR"));
    // No load comes between, so this start can come only from the ad that the refused show left in
    // place.
    show(engine, "inter", r.get());
    EXPECT_THAT(after(3), ElementsAre("start inter", "complete inter COMPLETED"));
    EXPECT_TRUE(sim.overlay().fullScreen == std::nullopt);
}

TEST_F(OrviaTest, ACallPendingForAListenerThatWentAwayIsDropped) {
    auto early = recorder();  // gone before its answer is raised
    auto late = recorder();   // gone after its call reached the queue, before the drain
    auto kept = recorder();
    load(engine, "a", early.get());
    load(engine, "b", late.get());
    load(engine, "c", kept.get());
    early.reset();
    // Raises the answers into the queue without delivering them. late is destroyed between the two
    // steps, so a listener has to be checked again at delivery.
    sim.settle();
    late.reset();
    queue.drain();
    // Reads and empties seen directly, as the queue has already been drained by hand.
    EXPECT_THAT(std::exchange(seen, {}), ElementsAre("loaded c"));
    load(engine, "d", nullptr);  // no listener at all
    EXPECT_THAT(after(0), IsEmpty());
}

TEST_F(OrviaTest, ABannerLoadsAtTheSetPositionShowsHidesAndShowsAgainWithoutANewLoad) {
    auto owner = recorder();
    setBannerPosition(engine, BannerPosition::BOTTOM_CENTER);
    // The callbacks are given by position, loaded first and error second. The owner passed last
    // bounds their life: once it is destroyed they are dropped, as the next test checks.
    loadBanner(engine, "banner",
               {[this] { note("loaded"); }, [this](const std::string& m) { note("error " + m); }},
               *owner);
    EXPECT_THAT(after(0), ElementsAre("loaded"));
    EXPECT_FALSE(sim.overlay().shows(Network::Orvia, Format::Banner));
    const BannerShowOptions options{[this] { note("clicked"); }, [this] { note("hidden"); },
                                    [this] { note("shown"); }};
    showBanner(engine, "banner", options, *owner);
    EXPECT_THAT(after(0), ElementsAre("shown"));
    ASSERT_EQ(sim.overlay().banners.size(), 1u);
    EXPECT_EQ(sim.overlay().banners[0].anchor, sdk::sim::Anchor::Bottom);
    // Halfway across and 97% of the way down, which lands on the banner anchored at the bottom.
    EXPECT_TRUE(sim.tap(0.5f, 0.97f));
    // false hides the banner but keeps it loaded, so the showBanner below needs no load and the
    // journal still counts one. Passing true, further down, destroys it.
    hideBanner(engine, false);
    EXPECT_THAT(after(0), ElementsAre("clicked", "hidden"));
    EXPECT_FALSE(sim.overlay().shows(Network::Orvia, Format::Banner));
    showBanner(engine, "banner", options, *owner);
    EXPECT_THAT(after(0), ElementsAre("shown"));
    EXPECT_EQ(std::ranges::count(sim.journal(), std::string("orvia banner load banner")), 1);

    queueOutcome(Network::Orvia, Format::Banner, "fail");
    loadBanner(engine, "banner",
               {[this] { note("loaded"); }, [this](const std::string& m) { note("error " + m); }},
               *owner);
    EXPECT_THAT(after(0), ElementsAre("error NO_FILL: no ad to show"));
    hideBanner(engine, true);
    showBanner(engine, "banner", options, *owner);  // destroyed: nothing to show
    EXPECT_FALSE(sim.overlay().shows(Network::Orvia, Format::Banner));
}

TEST_F(OrviaTest, BannerCallbacksOfAnOwnerThatWentAwayAreDropped) {
    auto owner = recorder();
    // The recorder serves here only as the owner whose destruction cancels the callbacks; the
    // empty second entry leaves the error callback unset.
    loadBanner(engine, "banner", {[this] { note("loaded"); }, {}}, *owner);
    owner.reset();
    EXPECT_THAT(after(0), IsEmpty());
}
