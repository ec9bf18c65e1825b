/*
 * Checks the screen fade that lightens a scene when it opens and darkens it before the next one
 * loads. Each step moves the image's colour towards clear or black by fadeSpeed times the frame
 * time, so the change slows down as it nears its goal and ends at a threshold: alpha 0.05 going
 * in, 0.95 going out. FadeScene builds the scene and runs the first fade-in step in its
 * constructor, and EndScene() runs the first darkening step inside the call. The frame counts
 * below depend on both.
 */
#include <gtest/gtest.h>

#include "engine/gui/Ui.h"
#include "engine/media/AudioSource.h"
#include "game/shell/FadeInOut.h"
#include "tests/game/shell/ShellTestKit.h"

using namespace shelltest;
using engine::Color;

namespace {

// The defaults give a white image fading in at 1.5 per second; a test names just the fields it
// changes. With image or audio false the object still exists but is not handed to the fade, so a
// test can see that it was left untouched.
struct FadeSetup {
    Color start = Color::white();
    float fadeSpeed = 1.5f;
    bool sceneStarting = true;
    float timeScale = 1;
    bool image = true, audio = true;
};

// Build index 0 holds the fade, its image and a sound source that outlives the scene; loads of
// 1 to 3 are recorded.
struct FadeScene {
    engine::Engine e;
    game::FadeInOut* fade = nullptr;
    engine::UiImage* img = nullptr;
    engine::AudioSource* au = nullptr;
    int loaded = -1;  // the build index loaded after the fade's scene

    explicit FadeScene(const FadeSetup& s) {
        // The index is copied into the inner lambda, which outlives this call. The builders also
        // keep this, so a FadeScene must not be copied or moved once built.
        auto record = [this](int i) { return [this, i](engine::Engine&) { loaded = i; }; };
        buildList(e, {[this, s](engine::Engine& en) {
                          engine::Object& o = en.createObject("Fade");
                          img = &o.add<engine::UiImage>();
                          img->color = s.start;
                          engine::Object& sound = en.createObject("Sound");
                          en.keepAcrossLoads(sound);  // read after the fade's scene is gone
                          au = &sound.add<engine::AudioSource>();
                          fade = &o.add<game::FadeInOut>();
                          fade->fadeSpeed = s.fadeSpeed;
                          fade->sceneStarting = s.sceneStarting;
                          if (s.image) fade->FadeImg = o.refTo(img);
                          if (s.audio) fade->au = sound.refTo(au);
                      },
                      record(1), record(2), record(3)});
        // Set before the load, so that the very first fade-in step already runs at the requested
        // scale.
        e.time().setTimeScale(s.timeScale);
        e.scenes().load(0);
        e.step(kStep);  // creation, then the first fade-in step
    }
    // Steps until the fade loads a scene; the number of frames, or -1 after `limit`.
    int framesUntilLoad(int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            e.step(kStep);
            if (loaded >= 0) return n;
        }
        return -1;
    }
};

void expectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5);
    EXPECT_NEAR(got.g, want.g, 1e-5);
    EXPECT_NEAR(got.b, want.b, 1e-5);
    EXPECT_NEAR(got.a, want.a, 1e-5);
}

// The frame time as a float, so expected colours are worked out in the same precision as the
// image's channels.
constexpr float kDt = static_cast<float>(kStep);

}  // namespace

TEST(Fade, CreationStretchesTheImageOverTheScreen) {
    FadeScene s({});
    EXPECT_EQ(s.img->object().localScale(), (engine::Vec3{1280, 720, 0}));
}

TEST(Fade, FirstFadeInStepInterpolatesClampsAndEndsAtTheClearThreshold) {
    struct Case {
        const char* name;
        FadeSetup setup;
        Color after;
        bool finished;
    };
    // One step at 1.5 per second and 1/60 s moves the colour by 0.025, so white goes to 0.975.
    // Speed 60 gives a factor of 1, and speed 120 gives 2, which has to be clamped or the channels
    // would overshoot below zero. Around the threshold, 0.0512 becomes 0.04992 and ends the fade,
    // while 0.0514 becomes 0.050115 and goes on.
    const Case cases[] = {
        {"all channels move", {}, {0.975f, 0.975f, 0.975f, 0.975f}, false},
        {"factor 1", {.fadeSpeed = 60}, Color::clear(), true},
        {"factor above 1", {.fadeSpeed = 120}, Color::clear(), true},
        {"time scale 0", {.timeScale = 0}, Color::white(), false},
        {"just under 0.05", {.start = {0, 0, 0, 0.0512f}}, Color::clear(), true},
        {"just over 0.05", {.start = {0, 0, 0, 0.0514f}}, {0, 0, 0, 0.0514f * 0.975f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FadeScene s(c.setup);
        expectColor(s.img->color, c.after);
        EXPECT_EQ(s.fade->sceneStarting, !c.finished);
        EXPECT_EQ(s.img->enabled(), !c.finished);
        if (c.finished) {
            EXPECT_EQ(s.img->color, Color::clear());  // exactly
            s.img->color = Color::white();
            s.e.step(kStep);  // idle: later frames do nothing
            EXPECT_EQ(s.img->color, Color::white());
        }
    }
}

TEST(Fade, FadeInFromOpaqueTakesAbout119Frames) {
    FadeScene s({.start = Color::black()});
    // Starts at 1 because the constructor has already run one step. Alpha after n steps is 0.975
    // to the power n: about 0.0504 after 118 and 0.0491 after 119, the first value under 0.05.
    int frames = 1;
    while (s.fade->sceneStarting && frames < 1000) s.e.step(kStep), ++frames;
    EXPECT_EQ(frames, 119);
}

TEST(Fade, FadeOutDarkensAtOnceLowersTheSoundAndLoadsAfterAbout119Frames) {
    struct Case {
        bool image, audio;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.image ? "image" : "no image") +
                     (c.audio ? ", audio" : ", no audio"));
        FadeScene s({.start = Color::clear(), .image = c.image, .audio = c.audio});
        ASSERT_FALSE(s.fade->sceneStarting);  // a clear image ends the fade-in at once
        // The finished fade-in disables the image it was given; an image it was not given stays
        // enabled.
        EXPECT_EQ(s.img->enabled(), !c.image);
        s.fade->EndScene(2);
        // The first darkening step runs in the frame of the call.
        if (c.image) {
            EXPECT_TRUE(s.img->enabled());
            expectColor(s.img->color, {0, 0, 0, 0.025f});
        }
        // The volume drops by a third of the frame time per step, so full volume would take 3 s to
        // reach silence.
        EXPECT_NEAR(s.au->volume, c.audio ? 1 - kDt / 3 : 1, 1e-6);
        // EndScene() did darkening step 1, so step 119, the first to pass 0.95, falls in frame 118
        // and the load lands one frame later. The count is the same without an image, so the
        // fade's progress does not depend on having one.
        EXPECT_EQ(s.framesUntilLoad(), 119);
        EXPECT_EQ(s.loaded, 2);
        // By the load 119 steps have lowered the volume, leaving 1 - 119/180, about 0.34.
        EXPECT_NEAR(s.au->volume, c.audio ? 1 - 119 * kDt / 3 : 1, 1e-4);
    }
}

TEST(Fade, FadeOutLoadsOnceAlphaReachesPoint95) {
    // The step inside EndScene() takes 0.9487 to about 0.94998, just short, and 0.949 to about
    // 0.95028, which is enough. The single frame that follows is therefore the load for the second
    // value, but just another darkening step for the first.
    for (const float start : {0.9487f, 0.949f}) {
        SCOPED_TRACE(start);
        FadeScene s({.start = {0, 0, 0, start}, .sceneStarting = false});
        s.fade->EndScene(3);
        s.e.step(kStep);
        EXPECT_EQ(s.loaded, start < 0.949f ? -1 : 3);
    }
}

TEST(Fade, EndSceneDuringFadeInStopsItAndDarkensFromThere) {
    FadeScene s({});
    // With the constructor's step this makes ten, so the white image is down to about 0.776 in
    // each channel when the fade-out takes over.
    for (int i = 0; i < 9; ++i) s.e.step(kStep);
    const Color reached = s.img->color;
    s.fade->EndScene(1);
    EXPECT_FALSE(s.fade->sceneStarting);
    expectColor(s.img->color, Color::lerp(reached, Color::black(), 1.5f * kDt));
    // Worked out before the step, because the step overwrites the colour it starts from. A fade-in
    // still running would pull the result towards clear and miss this value.
    const Color next = Color::lerp(s.img->color, Color::black(), 1.5f * kDt);
    s.e.step(kStep);
    expectColor(s.img->color, next);  // no fade-in step any more
}

TEST(Fade, AtTimeScaleZeroTheFadeOutNeverLoads) {
    FadeScene s({.start = {0.2f, 0.2f, 0.2f, 0.5f}, .sceneStarting = false, .timeScale = 0});
    s.fade->EndScene(1);
    // With no scaled time the factor is 0, so alpha stays at 0.5 and the threshold is never
    // reached; 600 frames are 10 s of real stepping.
    EXPECT_EQ(s.framesUntilLoad(600), -1);
    EXPECT_EQ(s.img->color, (Color{0.2f, 0.2f, 0.2f, 0.5f}));
    EXPECT_EQ(s.au->volume, 1.0f);
}
