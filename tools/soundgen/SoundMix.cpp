#include "tools/soundgen/SoundMix.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Samples RenderSound(const SoundRecipe& recipe, int sampleRate)
{
    Samples mix{sampleRate, 1, {}};
    for (const RecipeVoice& voice : recipe.voices) {
        const Samples rendered = RenderVoice(voice.synth, voice.notes, sampleRate);
        if (rendered.data.size() > mix.data.size())
            mix.data.resize(rendered.data.size(), 0.0f);
        std::transform(rendered.data.begin(), rendered.data.end(), mix.data.begin(), mix.data.begin(),
                       [](float a, float b) { return a + b; });
    }
    float peak = 0.0f;
    for (float value : mix.data)
        peak = std::max(peak, std::abs(value));
    if (peak > 0.0f) {
        const float gain = static_cast<float>(kMixPeak) / peak;
        for (float& value : mix.data)
            value *= gain;
    }
    return mix;
}

}  // namespace soundgen
