#include "engine/media/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/SceneHarness.h"

namespace {

using engine::AudioClip;

constexpr int kRate = 8000;

AudioClip clip(std::string notes, float length, std::string instrument = "bell", float tempo = 60) {
    return AudioClip{"Tune", length, std::move(notes), std::move(instrument), tempo};
}

float rms(const std::vector<float>& s, float from, float to) {
    double sum = 0;
    const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    for (std::size_t i = a; i < b; ++i) sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

TEST(Synth, NamesTheFirstFaultyToken) {
    const struct {
        AudioClip clip;
        const char* error;
    } cases[] = {
        {clip("E5 H4 C4", 1), "note \"H4\": no such note"},
        {clip("E5:x", 1), "note \"E5:x\": a length in beats above 0 after the colon"},
        {clip("E5:0", 1), "note \"E5:0\": a length in beats above 0 after the colon"},
        {clip("C4+E#", 1), "note \"C4+E#\": no such note"},
        {clip("E5 | @harp C4", 1), "no instrument \"harp\""},
        {clip("E5", 1, "harp"), "no instrument \"harp\""},
        {clip("R R", 1), "no notes to play"},
    };
    for (const auto& c : cases) {
        const auto error = engine::tuneError(c.clip);
        ASSERT_TRUE(error) << c.clip.notes;
        EXPECT_EQ(*error, c.error);
        // A faulty tune plays as silence of the clip's length.
        const auto samples = engine::synthesize(c.clip, kRate);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate));
        EXPECT_EQ(rms(samples, 0, 1), 0.0f);
    }
    EXPECT_FALSE(engine::tuneError(clip("E5 F#4:0.5 Bb3+D4:2 R | @pluck C3 @jingle C7", 1)));
}

// The pitch by counting upward zero crossings over a held flute note.
TEST(Synth, PlaysTheNotesPitchAndLoopsTheTuneOverTheClip) {
    for (const auto& [note, hertz] : {std::pair{"A4", 440.0}, {"C5", 523.25}, {"A3", 220.0}}) {
        const auto s = engine::synthesize(clip(std::string(note) + ":2", 2, "flute"), kRate);
        int crossings = 0;
        for (int i = kRate / 2; i < kRate * 3 / 2; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
        EXPECT_NEAR(crossings, hertz, hertz * 0.02) << note;
    }
    // One beat of bell and one of rest, at 60 a minute, over five seconds: rung at 0, 2 and 4.
    const auto s = engine::synthesize(clip("E5:0.2 R:1.8", 5), kRate);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(5 * kRate));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.8f, 1e-3f);
    for (float at : {0.0f, 2.0f, 4.0f}) {
        EXPECT_GT(rms(s, at, at + 0.1f), 0.1f) << at;
        // Faded by the time the next ring is due.
        if (at < 4) {
            EXPECT_GT(rms(s, at, at + 0.1f), 4 * rms(s, at + 1.8f, at + 2.0f)) << at;
        }
    }
}

// Two tracks sound together: each alone is quieter than the two (before the peak is scaled,
// which a chord shares).
TEST(Synth, TracksPlayTogether) {
    const auto both = engine::synthesize(clip("C5:4 | R:2 G4:2", 4, "flute"), kRate);
    EXPECT_GT(rms(both, 0.5f, 1.5f), 0.1f);
    EXPECT_GT(rms(both, 2.5f, 3.5f), rms(both, 0.5f, 1.5f) * 1.2f);
}

// Every clip of the game's scenes, levelled for the part it plays, keeps the mix's budget:
// music at -20 dBFS RMS (or quieter when its peak would pass -4 dBFS), effects at -12 dBFS peak,
// and no sample ever more than half of full scale from the one before. The reindeer's call is
// round: it moves by less than 3 % of full scale a sample (its old saw and noise jumped by half).
TEST(Synth, TheScenesClipsKeepTheMixBudget) {
    constexpr int kMixRate = 22050;
    int clips = 0;
    for (const char* scene : {"menu", "park", "rewards"}) {
        std::ifstream in(harness::shippedScene(scene));
        const auto json = nlohmann::json::parse(in);
        for (const auto& c : json["assets"]["audioClips"]) {
            if (!c.contains("notes")) continue;
            const AudioClip tune{c["name"], c["length"], c["notes"], c.value("instrument", "bell"),
                                 c.value("tempo", 120.0f)};
            for (const auto role : {engine::MixRole::Music, engine::MixRole::Effect}) {
                auto s = engine::synthesize(tune, kMixRate);
                engine::setMixLevel(s, role);
                double sum = 0;
                float peak = 0, jump = 0;
                for (std::size_t i = 0; i < s.size(); ++i) {
                    sum += static_cast<double>(s[i]) * s[i];
                    peak = std::max(peak, std::abs(s[i]));
                    if (i > 0) jump = std::max(jump, std::abs(s[i] - s[i - 1]));
                }
                const auto rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
                const std::string what = std::string(scene) + " " + tune.name;
                if (role == engine::MixRole::Music) {
                    EXPECT_LE(peak, engine::kMusicPeak + 1e-4f) << what;
                    EXPECT_LE(rms, engine::kMusicRms + 1e-4f) << what;
                } else {
                    EXPECT_NEAR(peak, engine::kEffectPeak, 1e-4f) << what;
                }
                EXPECT_LT(jump, 0.5f) << what;
                if (tune.name == "Roar") {
                    EXPECT_LT(jump, 0.03f) << what;
                }
            }
            ++clips;
        }
    }
    EXPECT_GT(clips, 0);
}

}  // namespace
