#pragma once
// The sound recipe file: one voice a line,
//
//     <output file> <synth> <note>:<ms> <note>:<ms> ...
//     <output file> speak <word> <word> ... R:<ms> <word> ...
//     <output file> peak <dB>
//
// where the output file is a ".wma" path inside the game folder ("/" or "\"
// separated), the synth one of the names of Synths.h and each note a pitch
// of Notes.h with its length in milliseconds. A "speak" line says its words
// (Speech.h), with a rest wherever it has "R:" and a length. Lines naming
// the same file (in any letter case) are voices of one sound, mixed from its
// start. A "peak" line (once a sound, whole decibels below full scale) keeps
// the sound's peak no higher, for a sound that many objects start at once.
// Blank lines and lines starting with "#" are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/Synths.h"

namespace soundgen {

// The longest note a recipe may ask for.
constexpr int kLongestNoteMs = 60000;
// The range of a "peak" line, in dB below full scale: up to the levelled
// sounds' own highest peak (Loudness.h), down to where a sound is lost.
constexpr int kHighestPeakDb = -2;
constexpr int kLowestPeakDb = -60;

// A part of a spoken voice: words said, or (words empty) a rest.
struct SpokenPart {
    std::string words;
    int restMs = 0;
};

struct RecipeVoice {
    SynthKind synth = SynthKind::Chime;
    std::vector<Note> notes;
    std::vector<SpokenPart> spoken;  // a "speak" line's parts in order; it has no notes
    int lineNumber = 0;
};

struct SoundRecipe {
    std::string outputPath;  // as the first line naming it spells it
    std::vector<RecipeVoice> voices;
    std::optional<int> peakDb;  // the "peak" line's
    int peakLine = 0;
};

struct RecipeError {
    int lineNumber = 0;  // 0 for the file as a whole
    std::string problem;
};

struct RecipeFile {
    std::vector<SoundRecipe> sounds;  // in the order the file first names them
    std::vector<RecipeError> errors;  // every bad line; the sounds hold only the good ones

    bool ok() const { return errors.empty(); }
};

RecipeFile ParseRecipes(std::string_view text);
// "line 12: unknown synth "chme"" and the like.
std::string DescribeError(const RecipeError& error);

}  // namespace soundgen
