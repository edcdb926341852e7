#pragma once
// The loudness of a sound as a listener hears it (EBU R128 integrated
// loudness, in LUFS), measured by FFmpeg's own meter, the ebur128 filter of
// libavfilter, and every sound the build makes set to one loudness. Built only
// with FFmpeg, like the .wma writer.

#include <optional>
#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// The loudness every sound of the game is set to: EBU R128's own programme
// level. Spoken words carry peaks some 20 dB above their loudness, so no
// louder level leaves the doctor's lines room below kLevelledPeak. The music
// plays at 4 dB below its file (the engine's volume -400), so it is heard
// quieter than the words it goes on under.
constexpr double kSoundLoudness = -23.0;
// The highest peak a levelled sound may reach: the headroom the lossy encoder
// needs for the overshoot it adds.
constexpr double kLevelledPeak = 0.8;

// The integrated loudness of a mono sound. A sound shorter than the meter's
// 400 ms block is measured over one block, silence after it: a click is heard
// no louder for being short. Nothing, with the reason in error, when the
// meter cannot run or hears nothing (silence).
std::optional<double> MeasureLoudness(const Samples& sound, std::string& error);

// Scales a mono sound to the loudness; answers the error text (empty on
// success) when it cannot be measured, or when reaching it would lift its
// peak above kLevelledPeak (the sound is then left as it was).
std::string SetLoudness(Samples& sound, double lufs);

// The same, but a sound that the loudness would lift above highestPeak (below
// kLevelledPeak) is scaled to that peak instead, and heard quieter.
std::string SetLoudnessUnderPeak(Samples& sound, double lufs, double highestPeak);

}  // namespace soundgen
