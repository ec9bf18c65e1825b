#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

// A small synthesiser that plays an audio clip's notes (see AudioClip in engine/core/Assets.h).

// Why the tune cannot be played (its first faulty token), or nothing.
std::optional<std::string> tuneError(const AudioClip& clip);

// The clip's length of mono samples in [-1, 1] at `rate` per second: the tune from the start,
// repeated while there is room, its loudest sample at 0.8. A faulty tune gives silence.
std::vector<float> synthesize(const AudioClip& clip, int rate);

// The mix's budget, at a source's volume 1: music (a clip that loops under the scene) at
// -20 dBFS RMS and never above -4 dBFS, an effect (a clip played once, a click) peaking at
// -12 dBFS. Together they stay well under full scale; the output's limiter takes the rest.
enum class MixRole { Music, Effect };
constexpr float kMusicRms = 0.1f, kMusicPeak = 0.63f, kEffectPeak = 0.25f;

// Scales a synthesised clip to its place in the mix.
void setMixLevel(std::vector<float>& samples, MixRole role);

}  // namespace engine
