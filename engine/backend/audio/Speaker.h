#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/media/Synth.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace engine::audio {

struct SpeakerOptions {
    // When set, the mix goes to this WAV file instead of a device, rendered frame by frame in
    // game time, so the same run writes the same sound.
    std::filesystem::path record;
    bool muted = false;
    // Told of each mute and unmute, so that the app can keep it for the next start.
    std::function<void(bool muted)> remember;
};

// The scenes' sound through OpenAL: every playing audio source is heard with its volume, its
// clip made by the synthesiser the first time it plays; each button click ticks. Without a
// device it stays silent and the game plays on.
class Speaker {
  public:
    explicit Speaker(SpeakerOptions options = {});
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Opens the device or the recorder; the line saying why not otherwise (and then silence).
    std::optional<std::string> open();
    // After each game frame: follows the audio sources, and in a recording renders the frame.
    void update(Engine& engine, double frameSeconds);
    void toggleMute();
    bool muted() const { return muted_; }

  private:
    struct Voice {
        const AudioSource* owner = nullptr;
        const AudioClip* clip = nullptr;
        unsigned source = 0;
        float position = 0;
        bool seen = false;
    };
    unsigned buffer(const AudioClip& clip, MixRole role);
    void play(unsigned source, unsigned buffer, bool loop, float offset);
    void closeRecording();

    SpeakerOptions options_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    void (*render_)(void*, void*, int) = nullptr;  // the loopback device's renderer
    bool muted_ = false;
    std::vector<Voice> voices_;
    std::map<std::string, unsigned> buffers_;  // by what the synthesiser was given
    unsigned click_ = 0, clickBuffer_ = 0;
    std::uint64_t clicks_ = 0;
    std::ofstream wav_;
    std::vector<std::int16_t> frame_;
    double owed_ = 0;  // samples of the recording not yet rendered
    std::uint32_t written_ = 0;
};

}  // namespace engine::audio
