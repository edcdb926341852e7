/*
 * Makes each sound of a parsed recipe file: its output path is resolved inside the game folder,
 * its folder is created, and it is rendered, levelled under its peak limit and written as WMA. A
 * failure at any step, including a runtime_error thrown while rendering or writing, becomes one
 * error for that sound prefixed with its host path, and the loop goes on with the next sound.
 */
#include "tools/soundgen/RecipeWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/files/Files.h"
#include "tools/soundgen/SoundMix.h"

namespace soundgen {

namespace {

// Empty on success.
std::string MakeFolderFor(const std::string& hostPath)
{
    const std::filesystem::path folder = std::filesystem::path(hostPath).parent_path();
    if (folder.empty())
        return {};
    std::error_code error;
    // create_directories answers true only when it made a folder, so the listing cache is dropped
    // only then.
    if (std::filesystem::create_directories(folder, error))
        platform::ForgetCachedListings();  // the resolver must see the new folders
    if (error)
        return "cannot make the folder " + folder.string() + ": " + error.message();
    return {};
}

}  // namespace

std::string OutputHostPath(const std::string& gameFolder, const std::string& outputPath)
{
    // The recipe path is joined with a backslash and handed to the platform resolver, which gives
    // the host path.
    return platform::ResolvePath(gameFolder + "\\" + outputPath);
}

double HighestPeak(const SoundRecipe& recipe, const Samples& rendered)
{
    // Short effects get kEffectPeak and others kLevelledPeak; a peak line can only lower this,
    // e.g. -24 dB gives 10^(-24/20), about 0.063.
    double peak = IsShortEffect(recipe, rendered) ? kEffectPeak : kLevelledPeak;
    if (recipe.peakDb)
        peak = std::min(peak, std::pow(10.0, *recipe.peakDb / 20.0));
    return peak;
}

std::string LevelSound(const SoundRecipe& recipe, Samples& sound, double lufs)
{
    return SetLoudnessUnderPeak(sound, lufs, HighestPeak(recipe, sound));
}

std::vector<std::string> WriteRecipeSounds(const RecipeFile& recipes, const std::string& gameFolder,
                                           const RecipeOutput& output)
{
    std::vector<std::string> errors;
    for (const SoundRecipe& recipe : recipes.sounds) {
        const std::string hostPath = OutputHostPath(gameFolder, recipe.outputPath);
        std::string error = MakeFolderFor(hostPath);
        if (error.empty()) {
            // A runtime_error from rendering, levelling or writing becomes this sound's error.
            try {
                Samples sound = RenderSound(recipe, output.sampleRate);
                error = LevelSound(recipe, sound, output.loudness);
                if (error.empty())
                    error = WriteWma(hostPath, sound, output.bitRate);
            } catch (const std::runtime_error& failure) {
                error = failure.what();
            }
        }
        if (!error.empty())
            errors.push_back(hostPath + ": " + error);
    }
    return errors;
}

}  // namespace soundgen
