/*
 * Runs a sound's playback clock on frame time. Playing resets the position and wakes the frame
 * hook; a clip that ends without looping puts the hook back to idle.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void AudioSource::describe(engine::TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip, "the sound it plays");
    t.field("volume", &AudioSource::volume, "loudness, 0 to 1");
    t.field("minDistance", &AudioSource::minDistance,
            "within this distance of the listener it plays at full volume");
    t.field("loop", &AudioSource::loop, "plays again from the start at the end");
    t.field("playOnCreate", &AudioSource::playOnCreate, "starts playing when its object is made");
    t.op("Play", &AudioSource::play);
    t.op("Stop", &AudioSource::stop);
}

void AudioSource::onCreate() {
    if (playOnCreate) play();
}

void AudioSource::play() {
    setPlaying(true);
    position_ = 0;
}

void AudioSource::onFrame() {
    // Without a clip of some length the source stays marked as playing, but its position does not
    // move.
    if (!playing_ || !clip || clip->length <= 0) return;
    position_ += engine().time().frameSeconds();
    if (position_ >= clip->length) {
        // Subtracting the length keeps the overshoot: 2.05 seconds into a 2 second loop becomes
        // 0.05, so the loop keeps time.
        if (loop)
            position_ -= clip->length;
        else
            setPlaying(false);
    }
}

}  // namespace engine
