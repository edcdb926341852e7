#pragma once
// A recipe's voices rendered and mixed into one sound.

#include "tools/soundgen/RecipeFile.h"

namespace soundgen {

// Mixed sounds are scaled to this peak, below full scale, which leaves the
// lossy encoder room for the overshoot it adds.
constexpr double kMixPeak = 0.7;

// The voices summed from the start (the sound lasts as long as its longest
// voice), then scaled so that its peak is kMixPeak. Mono. Throws
// std::runtime_error when words cannot be spoken.
Samples RenderSound(const SoundRecipe& recipe, int sampleRate);

}  // namespace soundgen
