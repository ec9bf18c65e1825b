/*
 * Keeps track of which clips play by name, without posing anything itself. The play calls all go
 * through crossFade, which updates the list of playing names, the current name, the last fade time
 * and the play count. Asking whether a clip plays reads that list.
 */
#include "engine/media/Animation.h"

#include <algorithm>

#include "engine/scene_io/Registry.h"

namespace engine {

void Animation::describe(engine::TypeBuilder<Animation>& t) {
    t.field("clips", &Animation::clips, "the clips it can play by name");
    t.field("defaultClip", &Animation::defaultClip, "the clip it starts with");
}

// The list is searched before the default clip, so a listed clip wins over a default of the same
// name. Null entries are passed over.
AnimationClipPtr Animation::clip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    if (defaultClip && defaultClip->name == name) return defaultClip;
    return nullptr;
}

void Animation::crossFade(const std::string& name, float fadeSeconds, bool stopAll) {
    if (stopAll) playing_.clear();
    // A name already playing is not listed twice, though the play count still rises.
    if (!isPlaying(name)) playing_.push_back(name);
    current_ = name;
    lastFade_ = fadeSeconds;
    ++playCount_;
}

void Animation::play() {
    if (defaultClip) play(defaultClip->name);
}

void Animation::play(const std::string& name) {
    crossFade(name, 0, true);
}

bool Animation::isPlaying(const std::string& name) const {
    return std::find(playing_.begin(), playing_.end(), name) != playing_.end();
}

}  // namespace engine
