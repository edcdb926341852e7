#pragma once
// Writing every sound of a recipe file into a game folder as .wma files.
// Built only with FFmpeg, like WmaFile.h.

#include <string>
#include <vector>

#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/RecipeFile.h"
#include "tools/soundgen/WmaFile.h"

namespace soundgen {

struct RecipeOutput {
    int sampleRate = 44100;
    int bitRate = kDefaultBitRate;
    double loudness = kSoundLoudness;  // LUFS, every sound alike
};

// The host path a recipe's output file gets inside the game folder: its "\"
// or "/" separated path resolved without regard to case, so that existing
// folders keep their spelling.
std::string OutputHostPath(const std::string& gameFolder, const std::string& outputPath);
// The highest peak a recipe's rendered sound is levelled under: a short
// effect's (SoundMix.h) or its own "peak" line's, whichever is lower, and
// kLevelledPeak for the other sounds.
double HighestPeak(const SoundRecipe& recipe, const Samples& rendered);
// Sets a recipe's rendered sound to the loudness, no louder than its highest
// peak allows. Answers the error text, empty on success.
std::string LevelSound(const SoundRecipe& recipe, Samples& sound, double lufs);
// Writes every sound at the output's loudness (LevelSound), making folders as needed;
// answers one error text for each sound that could not be written or levelled
// (naming its file), empty on success.
std::vector<std::string> WriteRecipeSounds(const RecipeFile& recipes, const std::string& gameFolder,
                                           const RecipeOutput& output = {});

}  // namespace soundgen
