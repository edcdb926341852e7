#pragma once
// The six synth voices of the sound recipes. Every note starts and ends at
// silence (a short attack and release), so notes join without a click; a
// voice peaks at kVoicePeak at most, so that a few voices can be summed
// before the mix is normalised.

#include <optional>
#include <string_view>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

enum class SynthKind {
    Chime,  // sine with a soft overtone and a bell-like decay
    Blip,   // short, rounded square wave, for clicks and presses
    Voice,  // sawtooth shaped by vowel formants, a sung "talking" tune
    Noise,  // soft noise burst shaped by the note length (pitch ignored)
    Lead,   // soft square melody voice
    Bass,   // triangle bass voice
};

struct Note {
    double hertz = 0.0;  // kRestHz for a rest
    int milliseconds = 0;
};

constexpr double kVoicePeak = 0.5;

// The synth a recipe names ("chime", "blip", ...), in any letter case.
std::optional<SynthKind> FindSynth(std::string_view name);
// The notes one after another, as a mono sound.
Samples RenderVoice(SynthKind synth, const std::vector<Note>& notes, int sampleRate);

}  // namespace soundgen
