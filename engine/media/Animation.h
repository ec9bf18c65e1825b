#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

// Clips played by name on one object. It keeps what is playing and the default clip; the
// backend poses nothing from it (the park's models are simple shapes).
class Animation : public Component {
  public:
    static void describe(engine::TypeBuilder<Animation>& t);
    std::vector<AnimationClipPtr> clips;
    AnimationClipPtr defaultClip;

    // Fades to the named clip over fadeSeconds; stopAll stops every other clip.
    void crossFade(const std::string& name, float fadeSeconds, bool stopAll = true);
    void play();  // the default clip
    void play(const std::string& name);
    void stop() { playing_.clear(); }
    bool isPlaying(const std::string& name) const;
    const std::string& current() const { return current_; }
    float lastFade() const { return lastFade_; }
    // Null when no clip has that name.
    AnimationClipPtr clip(const std::string& name) const;
    int playCount() const { return playCount_; }

  private:
    std::vector<std::string> playing_;
    std::string current_;
    float lastFade_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
