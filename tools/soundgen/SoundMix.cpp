/*
 * Renders each of a recipe's voices, either synthesised notes or spoken parts, and sums them
 * sample by sample from the start into one mono buffer. It then scales the sum so its loudest
 * sample sits at kMixPeak. IsShortEffect separately decides, from the rendered length and whether
 * any voice speaks, if a sound counts as a short effect.
 */
#include "tools/soundgen/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/soundgen/Notes.h"
#ifdef TW_WITH_SPEECH
#include "tools/soundgen/Speech.h"
#endif

namespace soundgen {

namespace {

Samples RenderSpoken(const std::vector<SpokenPart>& parts, int sampleRate)
{
    Samples spoken{sampleRate, 1, {}};
    for (const SpokenPart& part : parts) {
        if (part.words.empty()) {
            // A part with no words is a pause: a single rest note of restMs renders as that many
            // milliseconds of silence.
            Append(spoken, RenderVoice(SynthKind::Chime, {Note{kRestHz, part.restMs}}, sampleRate));
            continue;
        }
#ifdef TW_WITH_SPEECH
        std::string error;
        const std::optional<Samples> said = Speak(part.words, sampleRate, error);
        if (!said)
            throw std::runtime_error(error);
        Append(spoken, *said);
#else
        // Without speech support, any part that has words throws, so such recipes cannot be
        // rendered at all.
        throw std::runtime_error("spoken words need the speech synthesiser, built only with FFmpeg");
#endif
    }
    return spoken;
}

}  // namespace

bool IsShortEffect(const SoundRecipe& recipe, const Samples& rendered)
{
    const bool speaks =
        std::any_of(recipe.voices.begin(), recipe.voices.end(), [](const RecipeVoice& v) { return !v.spoken.empty(); });
    // data.size() is compared as frames, which holds for the mono mix. At 44100 Hz, 30000 samples
    // count as an effect and 44100 do not. A non-positive rate never counts as an effect.
    return !speaks && rendered.sampleRate > 0 &&
           static_cast<double>(rendered.data.size()) < kLongestEffectSeconds * rendered.sampleRate;
}

Samples RenderSound(const SoundRecipe& recipe, int sampleRate)
{
    Samples mix{sampleRate, 1, {}};
    for (const RecipeVoice& voice : recipe.voices) {
        const Samples rendered = voice.spoken.empty() ? RenderVoice(voice.synth, voice.notes, sampleRate)
                                                      : RenderSpoken(voice.spoken, sampleRate);
        // The mix grows to the longest voice so the transform below never writes past its end.
        // Shorter voices leave the tail as it was.
        if (rendered.data.size() > mix.data.size())
            mix.data.resize(rendered.data.size(), 0.0f);
        std::transform(rendered.data.begin(), rendered.data.end(), mix.data.begin(), mix.data.begin(),
                       [](float a, float b) { return a + b; });
    }
    float peak = 0.0f;
    for (float value : mix.data)
        peak = std::max(peak, std::abs(value));
    // An empty or all-silent mix has peak 0 and is left unscaled rather than divided by zero. For
    // example, a peak of 1.4 gives gain 0.5, bringing the peak to 0.7.
    if (peak > 0.0f) {
        const float gain = static_cast<float>(kMixPeak) / peak;
        for (float& value : mix.data)
            value *= gain;
    }
    return mix;
}

}  // namespace soundgen
