#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"

namespace {

constexpr double kStep = 0.25;

// Counts the frame hooks the engine calls on it.
class CountedSource : public engine::AudioSource {
  public:
    int frames = 0;
    void onFrame() override {
        ++frames;
        AudioSource::onFrame();
    }
};

// A source not playing is off the frame walk: it is called from its play to the end of its
// clip (or its stop), and again after the next play.
TEST(AudioSource, IsCalledEachFrameOnlyWhilePlaying) {
    engine::Engine e;
    auto& s = e.createObject("Chime").add<CountedSource>();
    s.clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"chime", 0.5f});
    e.step(kStep);  // the first frame
    e.step(kStep);
    EXPECT_EQ(s.frames, 0);

    s.play();
    e.step(kStep);
    e.step(kStep);  // the end of the clip
    e.step(kStep);
    EXPECT_EQ(s.frames, 2);
    EXPECT_FALSE(s.playing());
    EXPECT_EQ(s.position(), 0.5f);

    s.play();
    e.step(kStep);
    s.stop();
    e.step(kStep);
    EXPECT_EQ(s.frames, 3);
    EXPECT_EQ(s.position(), 0.25f);

    // Played while switched off, it plays from the switch on.
    s.setEnabled(false);
    s.play();
    e.step(kStep);
    s.setEnabled(true);
    e.step(kStep);
    EXPECT_EQ(s.frames, 4);
    EXPECT_TRUE(s.playing());
}

}  // namespace
