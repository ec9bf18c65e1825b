#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source: the state the game reads and writes. Playback time runs on frame time.
class AudioSource : public Component {
  public:
    static void describe(engine::TypeBuilder<AudioSource>& t);
    AudioClipPtr clip;
    float volume = 1.0f;
    float minDistance = 1.0f;
    bool loop = false;
    bool playOnCreate = false;

    AudioSource() { setHookIdle(FrameHook, true); }
    void onCreate() override;
    void onFrame() override;
    void play();
    void stop() { setPlaying(false); }
    // Playing and enabled on an active object.
    bool playing() const { return playing_ && isLive(); }
    // Seconds into the clip; it goes back to 0 when play starts it again.
    float position() const { return position_; }

  private:
    // A source not playing has no frame work: it leaves the frame walk until played.
    void setPlaying(bool on) {
        playing_ = on;
        setHookIdle(FrameHook, !on);
    }
    bool playing_ = false;
    float position_ = 0;
};

}  // namespace engine
