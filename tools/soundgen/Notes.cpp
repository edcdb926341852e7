/*
 * Turns pitch text into hertz: a capitalised name becomes a MIDI number and then an equal-tempered
 * frequency around A4 = 440 Hz, other text is read as a plain number, and "R" or "r" gives the
 * rest frequency; every frequency outside kLowestHz..kHighestHz is refused.
 */
#include "tools/soundgen/Notes.h"

#include <array>
#include <charconv>
#include <cmath>

namespace soundgen {

namespace {

// Semitones above C of the natural notes, indexed from 'A'.
constexpr std::array<int, 7> kLetterSemitones = {9, 11, 0, 2, 4, 5, 7};

std::optional<int> ParseInteger(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> NamedFrequency(std::string_view text)
{
    const char letter = text.front();
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    // E.g. "A#3": A gives 9 and # adds one, so 10; octave 3 then makes MIDI 12 * 4 + 10 = 58, and
    // 440 * 2^(-11/12) is about 233.1 Hz.
    int semitone = kLetterSemitones[static_cast<std::size_t>(letter - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        semitone += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // An octave must follow the letter and accidental; "C" alone is refused.
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const std::optional<int> octave = ParseInteger(text);
    if (!octave || *octave < -1 || *octave > 9)
        return std::nullopt;
    // MIDI numbering: C4 is 60 and A4 (440 Hz) is 69.
    const int midi = 12 * (*octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

std::optional<double> PlainFrequency(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text == "R" || text == "r")
        return kRestHz;
    // Only an upper-case first letter chooses a note name, so "c4" is read as a number and
    // refused.
    const bool named = text.front() >= 'A' && text.front() <= 'Z';
    const std::optional<double> hertz = named ? NamedFrequency(text) : PlainFrequency(text);
    // The negated range test also refuses NaN, and the range refuses "inf" or a name such as
    // "Cb-1", which gives MIDI -1, about 7.7 Hz.
    if (!hertz || !(*hertz >= kLowestHz && *hertz <= kHighestHz))
        return std::nullopt;
    return hertz;
}

}  // namespace soundgen
