#pragma once
// The sound recipe file: one voice a line,
//
//     <output file> <synth> <note>:<ms> <note>:<ms> ...
//     <output file> speak <word> <word> ... R:<ms> <word> ...
//
// where the output file is a ".wma" path inside the game folder ("/" or "\"
// separated), the synth one of the names of Synths.h and each note a pitch
// of Notes.h with its length in milliseconds. A "speak" line says its words
// (Speech.h), with a rest wherever it has "R:" and a length. Lines naming
// the same file (in any letter case) are voices of one sound, mixed from its
// start. Blank lines and lines starting with "#" are ignored.

#include <string>
#include <string_view>
#include <vector>

#include "tools/soundgen/Synths.h"

namespace soundgen {

// The longest note a recipe may ask for.
constexpr int kLongestNoteMs = 60000;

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
