#pragma once
// A recipe's voices rendered and mixed into one sound.

#include "tools/soundgen/RecipeFile.h"

namespace soundgen {

// Mixed sounds are scaled to this peak, below full scale, which leaves the
// lossy encoder room for the overshoot it adds.
constexpr double kMixPeak = 0.7;

// Short sounds start two and three at once: the brick game's ball and the
// bricks it meets, a press and the pickup it makes. A sound that says no
// words and lasts less than kLongestEffectSeconds is such an effect, and is
// levelled to peak no higher than kEffectPeak, so that two of them started
// together, with the music under them, stay well below full scale, before
// the encoder's overshoot and the mixer's own headroom.
constexpr double kLongestEffectSeconds = 1.0;
constexpr double kEffectPeak = 0.25;

bool IsShortEffect(const SoundRecipe& recipe, const Samples& rendered);

// The voices summed from the start (the sound lasts as long as its longest
// voice), then scaled so that its peak is kMixPeak. Mono. Throws
// std::runtime_error when words cannot be spoken.
Samples RenderSound(const SoundRecipe& recipe, int sampleRate);

}  // namespace soundgen
