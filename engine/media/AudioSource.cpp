/*
 * Lists a sound source's fields and its Play and Stop operations by name, and moves its playback
 * position on by frame time while it plays a clip whose length is above 0.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/scene_io/Registry.h"

namespace engine {

void AudioSource::describe(engine::TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("loop", &AudioSource::loop);
    t.field("playOnCreate", &AudioSource::playOnCreate);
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
    if (!playing_ || !clip || clip->length <= 0) return;
    position_ += engine().time().frameSeconds();
    if (position_ >= clip->length) {
        // Looping keeps the overshoot: at 2.95 s in a 3 s clip, a 0.1 s frame lands on 0.05.
        if (loop)
            position_ -= clip->length;
        else
            setPlaying(false);
    }
}

}  // namespace engine
