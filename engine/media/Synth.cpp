/*
 * Turns a tune written as text into mono samples. parse reads the text into notes timed in beats,
 * synthesize converts beats to sample positions and repeats the tune to fill the clip, and voice
 * adds each tone into the shared buffer. The finished buffer is then scaled by its peak. tuneError
 * runs the same parse, so it accepts just the tunes that synthesize will play. setMixLevel is a
 * separate step on finished samples.
 */
#include "engine/media/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Charconv.h"

namespace engine {

namespace {

enum class Voice { Bell, Flute, Pluck, Jingle, Wind, Growl, Click };

constexpr std::array<std::pair<std::string_view, Voice>, 7> kVoices{{{"bell", Voice::Bell},
                                                                     {"flute", Voice::Flute},
                                                                     {"pluck", Voice::Pluck},
                                                                     {"jingle", Voice::Jingle},
                                                                     {"wind", Voice::Wind},
                                                                     {"growl", Voice::Growl},
                                                                     {"click", Voice::Click}}};

std::optional<Voice> voiceNamed(std::string_view name) {
    for (const auto& [n, v] : kVoices)
        if (n == name) return v;
    return std::nullopt;
}

// One token of a track: a chord holds several frequencies that share a start and a length. Rests
// are not stored.
struct Note {
    Voice voice;
    double start, length;  // beats
    std::vector<float> hertz;
};

// "A4" is 440 Hz; sharps "#" and flats "b" move a semitone; octaves run from 0 to 9.
std::optional<float> pitch(std::string_view name) {
    // Indexed by letter from A, while the values count semitones from C, where an octave begins.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSteps[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one character, the octave digit, must be left. The length test comes first, so "A#"
    // fails before a digit is looked for.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, nine semitones lower, about 261.6 Hz.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The notes of every track, or the first faulty token.
std::optional<std::string> parse(const AudioClip& tune, std::vector<Note>& out, double& beats) {
    const auto base = voiceNamed(tune.instrument);
    if (!base) return "no instrument \"" + tune.instrument + "\"";
    // Written as a negation so that a NaN tempo is refused too.
    if (!(tune.tempo > 0)) return "the tempo must be above 0";
    beats = 0;
    std::string_view rest = tune.notes;
    while (true) {
        const std::size_t bar = rest.find('|');
        std::string_view track = rest.substr(0, bar);
        // Each track starts again at beat 0 with the tune's own instrument, so tracks sound
        // together and an instrument change ends with its track.
        Voice voice = *base;
        double at = 0;
        while (!track.empty()) {
            const std::size_t gap = track.find_first_not_of(" \t\n");
            if (gap == std::string_view::npos) break;
            track.remove_prefix(gap);
            // When no blank follows, the search gives npos, and the minimum takes the rest of the
            // track.
            const std::size_t end = std::min(track.find_first_of(" \t\n"), track.size());
            const std::string_view token = track.substr(0, end);
            track.remove_prefix(end);
            const std::string shown = "note \"" + std::string(token) + "\"";
            if (token[0] == '@') {
                const auto v = voiceNamed(token.substr(1));
                if (!v) return "no instrument \"" + std::string(token.substr(1)) + "\"";
                voice = *v;
                continue;
            }
            std::string_view chord = token;
            double length = 1;
            if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
                chord = token.substr(0, colon);
                const std::string_view digits = token.substr(colon + 1);
                const auto [ptr, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), length);
                // The whole text after the colon must be a number, so "C4:2x" is refused. The
                // negated test also catches NaN.
                if (ec != std::errc{} || ptr != digits.data() + digits.size() || !(length > 0) ||
                    length > 1000)
                    return shown + ": a length in beats above 0 after the colon";
            }
            Note note{voice, at, length, {}};
            // A rest adds no note but still moves the time on below.
            if (chord != "R") {
                while (!chord.empty()) {
                    const std::size_t plus = std::min(chord.find('+'), chord.size());
                    const auto hz = pitch(chord.substr(0, plus));
                    if (!hz) return shown + ": no such note";
                    note.hertz.push_back(*hz);
                    chord.remove_prefix(std::min(plus + 1, chord.size()));
                }
                out.push_back(std::move(note));
            }
            at += length;
        }
        // The longest track sets the round: tracks of 3 and 4 beats repeat together every 4, the
        // shorter one waiting.
        beats = std::max(beats, at);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    if (out.empty()) return "no notes to play";
    return std::nullopt;
}

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A sine read from a table: the synthesiser makes millions of samples per clip.
float sine(double phase) {
    static const auto table = [] {
        std::array<float, 4097> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::sin(kTau * static_cast<float>(i) / 4096.0f);
        return t;
    }();
    const double f = (phase - std::floor(phase)) * 4096.0;
    const auto i = static_cast<std::size_t>(f);
    const float w = static_cast<float>(f - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * w;
}

// A linear congruential generator that relies on unsigned wraparound. The top 24 bits are scaled
// to the range from -1 up to, but not including, 1. The fixed seed makes a tune come out the same
// each time.
struct Noise {
    std::uint32_t state = 0x12345u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// How long a note rings after its written length, in seconds.
float tail(Voice v) {
    switch (v) {
        case Voice::Bell:
            return 1.6f;
        case Voice::Pluck:
            return 0.6f;
        case Voice::Jingle:
            return 0.25f;
        case Voice::Click:
            return 0.04f;
        case Voice::Flute:
            return 0.1f;
        case Voice::Growl:
            return 0.3f;
        case Voice::Wind:
            return 0.5f;
    }
    return 0;
}

// Adds one tone of a note into out[from...], `held` seconds long.
void voice(Voice v, float hz, float held, int rate, std::vector<float>& out, std::size_t from,
           Noise& noise) {
    const float dt = 1.0f / static_cast<float>(rate);
    const auto count = static_cast<std::size_t>((held + tail(v)) * static_cast<float>(rate));
    const std::size_t end = std::min(out.size(), from + count);
    float low = 0;          // the wind's filtered noise
    double growlPhase = 0;  // the growl's pitch moves, so its phase is summed
    // Decays per partial, kept as running products: an exponential per sample costs too much.
    float env[5], fall[5];
    for (int k = 0; k < 5; ++k) {
        // Higher partials fall faster: the bell's rates run from 2.2 to 10.2 per second.
        // Multiplying by the per-sample factor n times equals one exponential over n samples.
        const float rateOfFall = v == Voice::Bell ? 2.2f + 2.0f * k : 3.0f + 2.5f * (k + 1);
        env[k] = 1, fall[k] = std::exp(-rateOfFall * dt);
    }
    for (std::size_t i = from; i < end; ++i) {
        const float t = static_cast<float>(i - from) * dt;
        const double p = static_cast<double>(hz) * t;
        float s = 0;
        switch (v) {
            case Voice::Bell: {
                static constexpr float kRatio[5] = {1, 2.01f, 3.0f, 4.16f, 5.43f};
                static constexpr float kAmp[5] = {1, 0.5f, 0.3f, 0.18f, 0.1f};
                for (int k = 0; k < 5; ++k)
                    s += kAmp[k] * (env[k] *= fall[k]) * sine(p * kRatio[k]);
                // Rises over 2.5 ms, so the note does not start with a jump.
                s *= std::min(1.0f, t * 400);
                break;
            }
            case Voice::Flute: {
                // A vibrato of 5 turns a second. Dividing by the angular rate turns a frequency
                // swing into a phase offset, so the pitch moves by 0.3%, about 1.3 Hz at A4.
                const double q = p + 0.003 * hz * sine(5.0 * t) / (kTau * 5);
                // Full while held, then a fall that leaves about 2% at the end of the 0.1 second
                // tail.
                const float amp =
                    std::min(1.0f, t * 30) * (t < held ? 1.0f : std::exp(-(t - held) * 40));
                s = amp * (sine(q) + 0.25f * sine(2 * q) + 0.08f * sine(3 * q)) * 0.7f;
                break;
            }
            case Voice::Pluck:
                for (int k = 0; k < 4; ++k)
                    s += (env[k] *= fall[k]) * sine(p * (k + 1)) / static_cast<float>(k + 1);
                s *= std::min(1.0f, t * 600);
                break;
            case Voice::Jingle: {
                // A 2 ms rise: a bell struck from full loudness clicks.
                const float amp = std::min(1.0f, t * 500) * std::exp(-t * 22);
                s = amp *
                    (0.5f * noise.next() + 0.5f * (sine(p) + sine(p * 1.47) + sine(p * 2.09)) / 3);
                break;
            }
            case Voice::Wind: {
                // The step of a one-pole low-pass filter: a higher note lets more of the noise's
                // high end through. At 440 Hz it is 0.11.
                const float a = std::clamp(hz / 4000.0f, 0.005f, 0.5f);
                low += a * (noise.next() - low);
                const float total = held + tail(v);
                // Half a sine wave over the whole sounding time, so the wind starts and ends at
                // nothing.
                s = 2.5f * low * std::sin(std::numbers::pi_v<float> * std::min(t / total, 1.0f));
                break;
            }
            case Voice::Growl: {
                // A reindeer's soft low call, an octave above the written note: round partials
                // (no saw, no noise), a slow swell and fade, the pitch lifting then sinking.
                const float total = held + tail(v);
                const float at = std::min(t / total, 1.0f);
                // Leaving out the 1% wobble, the factor goes from 1 through 1.02 halfway to 0.92
                // at the end.
                const float bend = 1.0f + 0.06f * std::sin(std::numbers::pi_v<float> * at) -
                                   0.08f * at + 0.01f * sine(5.0 * t);
                // Summing small steps keeps the wave continuous while the pitch moves; multiplying
                // time by the current pitch would make the phase jump.
                growlPhase += 2.0 * hz * bend * dt;
                const float swell = std::min(1.0f, t / 0.15f),
                            fade = std::min(1.0f, (total - t) / 0.3f);
                const float amp = swell * swell * (3 - 2 * swell) * std::max(0.0f, fade);
                s = amp * (sine(growlPhase) + 0.45f * sine(2 * growlPhase) +
                           0.2f * sine(3 * growlPhase) + 0.08f * sine(4 * growlPhase));
                break;
            }
            case Voice::Click:
                // A soft tap: a 1.5 ms rise and a quick fall.
                s = std::min(1.0f, t * 650) * std::exp(-t * 120) * sine(p);
                break;
        }
        out[i] += s;
    }
}

}  // namespace

std::optional<std::string> tuneError(const AudioClip& tune) {
    std::vector<Note> notes;
    double beats = 0;
    return parse(tune, notes, beats);
}

void setMixLevel(std::vector<float>& samples, MixRole role) {
    double sum = 0;
    float peak = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    // Silence and an empty clip leave here, before either could cause a division by zero.
    if (peak <= 0) return;
    const auto rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    // Music takes the smaller gain, so neither limit is passed. With RMS 0.05 and peak 0.8 the
    // choices are 2 and about 0.79, and the peak decides.
    const float gain =
        role == MixRole::Music ? std::min(kMusicRms / rms, kMusicPeak / peak) : kEffectPeak / peak;
    for (float& s : samples) s *= gain;
}

std::vector<float> synthesize(const AudioClip& tune, int rate) {
    const float seconds = tune.length;
    std::vector<float> out(
        static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate)));
    std::vector<Note> notes;
    double beats = 0;
    // A returned error leaves the buffer at its initial zeros, so a faulty tune still gives
    // silence of the right length.
    if (out.empty() || parse(tune, notes, beats)) return out;
    const double beat = 60.0 / tune.tempo;
    Noise noise;
    // Counts in beats. A successful parse has at least one note of positive length, so the step is
    // above 0. At tempo 120 an 8 beat tune starts again every 4 seconds.
    for (double loop = 0; loop * beat < seconds; loop += beats)
        for (const Note& n : notes) {
            const auto from = static_cast<std::size_t>((loop + n.start) * beat * rate);
            // Skips rather than stops, because notes are stored track by track and a later one may
            // start earlier.
            if (from >= out.size()) continue;
            for (float hz : n.hertz)
                voice(n.voice, hz, static_cast<float>(n.length * beat), rate, out, from, noise);
        }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // Overlapping tones can add up beyond 1, so the scale is set once everything is mixed; silence
    // is left alone.
    if (peak > 0)
        for (float& s : out) s *= 0.8f / peak;
    return out;
}

}  // namespace engine
