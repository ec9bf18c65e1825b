// The parental gate before every way out of the app with the children's audience.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ads/mediation/AdAudience.h"
#include "ads/mediation/GuardedAdCall.h"
#include "ads/mediation/NativeAddCross.h"
#include "ads/mediation/ParentalGate.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"

using ads::AdAudience;
using ads::Audience;
using ads::ParentalGate;

namespace {

constexpr double kStep = 1.0 / 60;

// A GUI button under the gate, and a canvas button, that no press may reach while it is up.
class Beneath : public engine::Component {
  public:
    int clicks = 0;
    void onGui(engine::Gui& gui) override {
        // The button fills the screen, so a press that got through the gate at any point would be
        // counted.
        if (gui.button({0, 0, gui.screenWidth(), gui.screenHeight()}, "beneath")) ++clicks;
    }
};

class Gate : public ::testing::Test {
  protected:
    Gate() { beneath = &e.createObject("Beneath").add<Beneath>(); }
    // Clears the scene while the members that the callbacks and components refer to still exist.
    ~Gate() override { e.clear(); }

    void leave(Audience audience) {
        e.runState<ads::AudienceChoice>().audience = audience;
        ads::leaveApp(*beneath, "a test link", [this] { ++left; });
        e.step(kStep);
    }
    // A finger on the drawn button showing `text`: press, then the lift frames later.
    bool touch(const std::string& text) {
        for (const auto& item : e.gui().drawList()) {
            if (item.kind != engine::GuiDrawItem::Kind::Button || item.text != text) continue;
            const float x = item.rect.x + item.rect.width / 2,
                        y = item.rect.y + item.rect.height / 2;
            e.input().pointerDown(x, y);
            e.step(kStep);
            e.step(kStep);
            e.input().pointerUp(x, y);
            e.step(kStep);
            return true;
        }
        return false;
    }
    ParentalGate* gate() { return ads::openParentalGate(e); }
    int sum() {
        // "Ask a grown-up: what is seven plus five?"
        const char* words[] = {"zero", "one", "two",   "three", "four",
                               "five", "six", "seven", "eight", "nine"};
        const std::string q = gate()->question();
        int total = 0;
        for (int n = 0; n < 10; ++n) {
            const std::string w = words[n];
            if (q.find(" " + w + " plus") != std::string::npos) total += n;
            if (q.find("plus " + w + "?") != std::string::npos) total += n;
        }
        return total;
    }

    engine::Engine e;
    Beneath* beneath = nullptr;
    int left = 0;
};

}  // namespace

TEST_F(Gate, WithTheGeneralAudienceTheWayOutIsTakenAtOnceAndNoGateIsMade) {
    leave(Audience::General);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(e.findAny(ParentalGate::kObjectName), nullptr);
    EXPECT_EQ(e.gui().modal(), nullptr);
}

TEST_F(Gate, OnlyTheRightAnswerTouchedOnTheDrawnGateOpensTheWayOutAndNothingBeneathTakesAPress) {
    struct Case {
        const char* name;
        // Turns the right sum into the text of the button to touch. The wrong case touches the sum
        // plus one, so the gate must offer that number as well, or touch() finds no button.
        std::function<std::string(int sum)> touched;
        int left;
        const char* line;
    };
    for (const Case& c :
         {Case{"right", [](int s) { return std::to_string(s); }, 1, "Parental gate passed"},
          Case{"wrong", [](int s) { return std::to_string(s + 1); }, 0, "Parental gate not passed"},
          Case{"cancel", [](int) { return std::string("Cancel"); }, 0,
               "Parental gate cancelled"}}) {
        SCOPED_TRACE(c.name);
        // The engine is shared by the three cases, so the counter and the log start afresh;
        // front() below then has to be this gate's own first line.
        left = 0;
        e.log().clear();
        leave(Audience::Children);
        ASSERT_NE(gate(), nullptr);
        EXPECT_EQ(left, 0);
        EXPECT_EQ(e.log().lines().front(),
                  "Parental gate before a test link: " + gate()->question());
        ASSERT_TRUE(touch(c.touched(sum())));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(e.log().lines().back(), c.line);
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(e.gui().modal(), nullptr);
        // The touched button lies over the full-screen one, so a click counted here would mean
        // that the press went through.
        EXPECT_EQ(beneath->clicks, 0);
    }
    // Once the gate is down, presses reach the game again.
    ASSERT_TRUE(touch("beneath"));
    EXPECT_EQ(beneath->clicks, 1);
}

TEST_F(Gate, TheScenarioAnswersAndAWayOutWhoseAskerIsGoneIsNotTaken) {
    leave(Audience::Children);
    // fail() and pass() answer the gate directly, without a touch.
    gate()->fail();
    EXPECT_EQ(left, 0);
    leave(Audience::Children);
    gate()->pass();
    EXPECT_EQ(left, 1);
    leave(Audience::Children);
    // The asker goes while its gate is still up. The step lets the removal take effect, and the
    // later pass() then leaves the count at 1.
    e.destroy(beneath->object());
    e.step(kStep);
    gate()->pass();
    EXPECT_EQ(left, 1);
}

TEST_F(Gate, ACrossPromotionLinkOpensOnlyPastTheGate) {
    e.runState<ads::AudienceChoice>().audience = Audience::Children;
    auto& panel = e.createObject("Panel").add<ads::NativeAddCross>();
    panel.AllSprites = {nullptr};
    panel.AllURL = {"https://example.com/other-game"};
    e.step(kStep);
    panel.OpenURL();
    EXPECT_TRUE(e.app().openedUrls().empty());
    gate()->pass();
    EXPECT_EQ(e.app().openedUrls(), std::vector<std::string>{"https://example.com/other-game"});
}

// A button that opens the gate lies under its answers (the rate-us dialog's "Rate" under the
// second one): the one tap that opens the gate never answers it, whatever numbers it shows.
TEST(GateOpenedByATap, TheTapThatOpensTheGateNeverAnswersIt) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Engine e({.seed = seed});
        e.runState<ads::AudienceChoice>().audience = Audience::Children;
        auto& panel = e.createObject("Panel").add<ads::NativeAddCross>();
        panel.AllSprites = {nullptr};
        panel.AllURL = {"https://example.com/other-game"};
        auto& rate = e.createObject("Rate").add<engine::UiButton>();
        rate.x = 0.2f, rate.y = 0.4f, rate.width = 0.6f, rate.height = 0.25f;  // every answer
        rate.component = "NativeAddCross", rate.operation = "OpenURL", rate.targetName = "Panel";
        e.step(kStep);
        e.input().tap(0.38f * e.screenWidth(), 0.54f * e.screenHeight());
        e.step(kStep);
        e.step(kStep);
        EXPECT_NE(ads::openParentalGate(e), nullptr);
        EXPECT_TRUE(e.app().openedUrls().empty());
        e.clear();
    }
}

// While the gate is up it takes every press, the banner's too: the ad is not asked.
TEST_F(Gate, TakesThePressesOnTheBannerToo) {
    int asked = 0;
    e.input().setInterceptor([&](float, float y) { return ++asked, y > 0.9f * e.screenHeight(); });
    leave(Audience::Children);
    const float x = 0.5f * e.screenWidth(), y = 0.95f * e.screenHeight();
    e.input().pointerDown(x, y), e.step(kStep), e.input().pointerUp(x, y), e.step(kStep);
    EXPECT_EQ(asked, 0);
    EXPECT_NE(gate(), nullptr);
    EXPECT_EQ(beneath->clicks, 0);
}

// However the gate goes down, its buttons go with it: the next press where an answer was
// reaches what lies there (here a canvas button). The back key, while the gate is
// up, is the gate's: it cancels it, as Cancel does, and the game never sees it.
TEST(GateGone, ItsButtonsTakeNothingAndBackWhileItIsUpIsItsCancel) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, ParentalGate&)> close;
        const char* line;
    };
    auto touch = [](engine::Engine& e, const std::string& text) {
        for (const auto& item : e.gui().drawList())
            if (item.kind == engine::GuiDrawItem::Kind::Button && item.text == text) {
                const float x = item.rect.x + item.rect.width / 2,
                            y = item.rect.y + item.rect.height / 2;
                e.input().pointerDown(x, y), e.step(kStep), e.input().pointerUp(x, y);
                e.step(kStep);
            }
    };
    const Case cases[] = {
        {"gate pass", [](engine::Engine&, ParentalGate& g) { g.pass(); }, "Parental gate passed"},
        {"gate fail", [](engine::Engine&, ParentalGate& g) { g.fail(); },
         "Parental gate not passed"},
        {"Cancel touched", [&](engine::Engine& e, ParentalGate&) { touch(e, "Cancel"); },
         "Parental gate cancelled"},
        {"back", [](engine::Engine& e, ParentalGate&) { e.input().back(); },
         "Parental gate cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        e.runState<ads::AudienceChoice>().audience = Audience::Children;
        auto& button = e.createObject("Chime").add<engine::UiButton>();
        button.width = 1, button.height = 1;
        button.component = "AudioSource", button.operation = "Play", button.targetName = "Chime";
        auto& chime = button.object().add<engine::AudioSource>();
        e.step(kStep);
        ads::leaveApp(e, "a test link", [] {});
        e.step(kStep);
        ParentalGate* gate = ads::openParentalGate(e);
        ASSERT_NE(gate, nullptr);
        const auto& drawn = e.gui().drawList();
        const auto answer = std::find_if(drawn.begin(), drawn.end(), [](const auto& item) {
                                return item.kind == engine::GuiDrawItem::Kind::Button;
                            })->rect;  // the first number
        c.close(e, *gate);
        e.input().tap(answer.x + answer.width / 2, answer.y + answer.height / 2);
        e.step(kStep);
        EXPECT_FALSE(e.input().backPressed()) << "the game saw the back key";
        EXPECT_EQ(e.log().lines().back(), c.line);
        EXPECT_EQ(ads::openParentalGate(e), nullptr);
        EXPECT_TRUE(chime.playing()) << "the press went to the gone gate";
        e.clear();
    }
}
