/*
 * Keeps one OpenAL source for each audio source that is playing, and mixes them to the sound
 * device or to a WAV file. open() makes the device, the context and the click's source; update()
 * then runs once a frame, matches the voices to the scene, and in a recording pulls that frame's
 * samples out of the loopback device. Synthesised buffers are cached for the speaker's whole life,
 * so a voice that starts again costs no new synthesis. A null context_ means silence: update()
 * returns at once, while mute still changes and is still remembered.
 */
#include "engine/backend/audio/Speaker.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Synth.h"

namespace engine::audio {

namespace {

// Used for the synthesis, the buffers, the loopback device and the WAV header alike, so a
// recording holds as many samples a second as its header states.
constexpr int kRate = 22050;
constexpr float kClickGain = 0.5f;  // a click at -18 dBFS: a tap heard, not a tick that startles

ALCdevice* asDevice(void* d) {
    return static_cast<ALCdevice*>(d);
}

// Writes the low byte first, as WAV wants it whatever the machine's own byte order: 22050 is
// 0x5622 and goes out as 22 56 00 00.
void put32(std::ostream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void put16(std::ostream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

// A mono 16-bit PCM header for `samples` samples.
void header(std::ostream& out, std::uint32_t samples) {
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow, then the samples.
    // One second, 22050 samples, gives 44136 here and 44100 in the data chunk.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // one channel
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
}

}  // namespace

Speaker::Speaker(SpeakerOptions options) : options_(std::move(options)), muted_(options_.muted) {}

// The order matters: OpenAL will not delete a buffer that a source still holds, so the sources go
// first; the context must be released before it is destroyed, and destroyed before its device is
// closed.
Speaker::~Speaker() {
    if (context_) {
        for (const Voice& v : voices_) alDeleteSources(1, &v.source);
        alDeleteSources(1, &click_);
        for (const auto& [key, b] : buffers_)
            if (b) alDeleteBuffers(1, &b);
        if (clickBuffer_) alDeleteBuffers(1, &clickBuffer_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(asDevice(device_));
    closeRecording();
}

std::optional<std::string> Speaker::open() {
    // OpenAL Soft's limiter on the mix: a soft knee that keeps the sum of the sources under
    // full scale without clipping (the levels leave it little to do).
    std::vector<ALCint> attributes{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (!options_.record.empty()) {
        auto loopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        // The loopback calls are an extension, so they are looked up at run time; render_ stays
        // null with a real device, which is how update() tells the two cases apart.
        render_ = reinterpret_cast<void (*)(void*, void*, int)>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!loopback || !render_) return "audio: this OpenAL cannot render to a file";
        device_ = loopback(nullptr);
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_SHORT_SOFT, ALC_FREQUENCY, kRate});
    } else {
        device_ = alcOpenDevice(nullptr);
    }
    // OpenAL reads the attributes as pairs up to a zero.
    attributes.push_back(0);
    if (!device_) return "audio: no sound device; the game plays on silently";
    context_ = alcCreateContext(asDevice(device_), attributes.data());
    if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_)))
        return "audio: the sound device takes no mix; the game plays on silently";
    if (!options_.record.empty()) {
        wav_.open(options_.record, std::ios::binary | std::ios::trunc);
        if (!wav_) return options_.record.string() + ": cannot be written";
        // Holds the header's place with a length of 0; closeRecording() writes the real one over
        // it.
        header(wav_, 0);
    }
    alGenSources(1, &click_);
    clickBuffer_ = buffer(AudioClip{"click", 0.05f, "E6", "click", 120}, MixRole::Effect);
    alSourcef(click_, AL_GAIN, kClickGain);
    alListenerf(AL_GAIN, muted_ ? 0.0f : 1.0f);
    return std::nullopt;
}

void Speaker::toggleMute() {
    muted_ = !muted_;
    // Muting only turns the listener down: the voices play on, so after unmuting the music is
    // where it would have been.
    if (context_) alListenerf(AL_GAIN, muted_ ? 0.0f : 1.0f);
    if (options_.remember) options_.remember(muted_);
}

// Returns the cached buffer for what the clip sounds like, or synthesises it. The clip's name is
// not in the key, so clips that differ only in name share a buffer; the role is, because the
// samples are levelled for it. 0 means nothing to play.
unsigned Speaker::buffer(const AudioClip& clip, MixRole role) {
    if (clip.notes.empty() || clip.length <= 0) return 0;
    const std::string key = clip.notes + '|' + clip.instrument + '|' + std::to_string(clip.tempo) +
                            '|' + std::to_string(clip.length) +
                            (role == MixRole::Music ? "|music" : "|effect");
    if (auto found = buffers_.find(key); found != buffers_.end()) return found->second;
    ALuint made = 0;
    if (auto error = tuneError(clip)) {
        std::cerr << "audio clip \"" << clip.name << "\": " << *error << '\n';
    } else {
        std::vector<float> samples = synthesize(clip, kRate);
        setMixLevel(samples, role);
        std::vector<std::int16_t> pcm(samples.size());
        // Full scale 1 becomes 32767 and 0.5 becomes 16383; the samples must lie within -1 to 1 to
        // fit 16 bits.
        std::transform(samples.begin(), samples.end(), pcm.begin(),
                       [](float s) { return static_cast<std::int16_t>(s * 32767); });
        alGenBuffers(1, &made);
        alBufferData(made, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), kRate);
    }
    // A tune with an error is stored too, as 0, so its message is printed once and not again in
    // each frame that asks for it.
    buffers_.emplace(key, made);
    return made;
}

void Speaker::play(unsigned source, unsigned buffer, bool loop, float offset) {
    // A source must be stopped before its buffer can be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Relative to the listener, and left at its origin, the source is heard without distance or
    // direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
}

void Speaker::update(Engine& engine, double frameSeconds) {
    if (!context_) return;
    // Mark and sweep: the marks are cleared here, set for the sources still playing, and the
    // voices left unmarked are deleted below.
    for (Voice& v : voices_) v.seen = false;
    engine.forEachActive<AudioSource>([&](AudioSource& a) {
        if (!a.playing() || !a.clip) return;
        // A clip that loops is the scene's music; one played once is an effect over it. The
        // buffer is looked up only when a voice starts, not in every frame it plays.
        auto clipBuffer = [&] {
            return buffer(*a.clip, a.loop ? MixRole::Music : MixRole::Effect);
        };
        // The clip is compared as well as the owner, so a source that changes its clip gets a new
        // voice and the old one is swept.
        auto v = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& x) {
            return x.owner == &a && x.clip == a.clip.get();
        });
        if (v == voices_.end()) {
            const unsigned b = clipBuffer();
            if (!b) return;
            Voice made{&a, a.clip.get()};
            alGenSources(1, &made.source);
            // A loop joined late starts at its place within the clip: position 19 s in a clip of 8
            // s starts at 3 s.
            play(made.source, b, a.loop, std::fmod(a.position(), a.clip->length));
            voices_.push_back(made);
            v = voices_.end() - 1;
        } else if (a.position() < v->position) {
            play(v->source, clipBuffer(), a.loop, 0);  // started again
        }
        v->seen = true;
        v->position = a.position();
        alSourcef(v->source, AL_GAIN, std::clamp(a.volume, 0.0f, 1.0f));
    });
    std::erase_if(voices_, [](const Voice& v) {
        if (!v.seen) alDeleteSources(1, &v.source);
        return !v.seen;
    });
    // Compares a running count, so several clicks within one frame tick once.
    if (const std::uint64_t clicks = engine.buttonClicks(); clicks != clicks_) {
        clicks_ = clicks;
        if (clickBuffer_) play(click_, clickBuffer_, false, 0);
    }

    if (!render_ || !wav_) return;
    // The fraction of a sample is carried over: at 60 frames a second 367.5 samples are due, so
    // frames of 367 and 368 take turns and the sound does not drift from the game's time.
    owed_ += frameSeconds * kRate;
    const auto count = static_cast<std::size_t>(owed_);
    owed_ -= static_cast<double>(count);
    frame_.resize(count);
    if (count == 0) return;
    render_(device_, frame_.data(), static_cast<int>(count));
    for (std::int16_t s : frame_) put16(wav_, static_cast<std::uint16_t>(s));
    written_ += static_cast<std::uint32_t>(count);
}

void Speaker::closeRecording() {
    if (!wav_.is_open()) return;
    // The header has the same 44 bytes whatever the count, so writing it again leaves the samples
    // after it untouched.
    wav_.seekp(0);
    header(wav_, written_);
    wav_.close();
}

}  // namespace engine::audio
