#pragma once
// Pitches as the sound recipes write them: note names in scientific pitch
// ("C4" is middle C, "A#3", "Bb2"), plain frequencies in hertz ("440",
// "261.6"), or "R" for a rest.

#include <optional>
#include <string_view>

namespace soundgen {

// The frequency a rest is given.
constexpr double kRestHz = 0.0;
// Pitches are kept where every synth still has room for its overtones.
constexpr double kLowestHz = 20.0;
constexpr double kHighestHz = 8000.0;

// The frequency of a pitch text, kRestHz for "R", nothing when the text is
// no pitch or lies outside kLowestHz..kHighestHz.
std::optional<double> NoteFrequency(std::string_view text);

}  // namespace soundgen
