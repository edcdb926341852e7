// tumblewick-artgen: draws every picture of the demo game into a game folder,
// and fails when a picture has a colour near the key or a cursor does not
// stand out from the game's pictures (PictureChecks.h).
//   tumblewick-artgen <game folder>
// or paints the pictures of a recipe file (PictureRecipes.h) into one,
//   tumblewick-artgen --recipes <recipe file> <game folder>
// or draws the front end's buttons alone into one,
//   tumblewick-artgen --front-end <game folder>
// or draws the tests' sample photo (SamplePhoto.h) into a folder,
//   tumblewick-artgen --sample-photo <folder>
// or draws it large, with grain, as a JPEG file (the benchmarks' photo).
//   tumblewick-artgen --large-photo <file> <width> <height>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/PictureRecipes.h"
#include "tools/artgen/SamplePhoto.h"
#include "tools/common/CommandLine.h"

namespace {

// A path as the command line spells it, in the system's own encoding.
QString FromArgument(const std::string& word)
{
    return QString::fromLocal8Bit(word.data(), static_cast<qsizetype>(word.size()));
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: tumblewick-artgen <game folder>\n"
                 "   or: tumblewick-artgen --recipes <recipe file> <game folder>\n"
                 "   or: tumblewick-artgen --front-end <game folder>\n"
                 "   or: tumblewick-artgen --sample-photo <folder>\n"
                 "   or: tumblewick-artgen --large-photo <file> <width> <height>\n");
    return 2;
}

int Written(const std::vector<QString>& failed)
{
    for (const QString& path : failed)
        std::fprintf(stderr, "tumblewick-artgen: cannot write %s\n", qPrintable(path));
    return failed.empty() ? 0 : 1;
}

// The pictures are written even with faults, so that they can be looked at.
int Checked(const artgen::Generated& generated)
{
    for (const std::string& fault : generated.faults)
        std::fprintf(stderr, "tumblewick-artgen: %s\n", fault.c_str());
    const int written = Written(generated.unwritten);
    return generated.faults.empty() ? written : 1;
}

int PaintRecipes(const std::string& recipePath, const QString& gameFolder)
{
    std::ifstream in(recipePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "tumblewick-artgen: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    const artgen::PictureRecipeFile recipes = artgen::ParsePictureRecipes(text.str());
    for (const std::string& error : recipes.errors)
        std::fprintf(stderr, "%s: %s\n", recipePath.c_str(), error.c_str());
    if (!recipes.ok())
        return 1;
    return Written(artgen::WriteRecipePictures(recipes, gameFolder));
}

// The benchmarks' photo: the sample photo drawn width by height as a JPEG.
int LargePhoto(const std::string& path, const std::vector<std::string>& size)
{
    constexpr int kLargestSide = 20000;
    if (size.size() != 2)
        return Usage();
    const std::optional<int> width = tools::WholeNumber(size[0], 1, kLargestSide);
    const std::optional<int> height = tools::WholeNumber(size[1], 1, kLargestSide);
    if (!width || !height)
        return Usage();
    const QString file = FromArgument(path);
    return Written(artgen::WriteLargePhoto(file, *width, *height) ? std::vector<QString>{}
                                                                  : std::vector<QString>{file});
}

}  // namespace

int main(int argc, char** argv)
{
    std::string recipes;
    bool frontEndOnly = false;
    std::string samplePhotoFolder;
    std::string largePhoto;
    const tools::Option table[] = {tools::StoreText("--recipes", recipes), tools::SetFlag("--front-end", frontEndOnly),
                                   tools::StoreText("--sample-photo", samplePhotoFolder),
                                   tools::StoreText("--large-photo", largePhoto)};
    const tools::Parsed parsed = tools::Parse(tools::WordsOf(argc, argv), table, tools::OtherWords::Kept);
    const int modes =
        int{!recipes.empty()} + int{frontEndOnly} + int{!samplePhotoFolder.empty()} + int{!largePhoto.empty()};
    if (!parsed.ok() || modes > 1)
        return Usage();
    if (!largePhoto.empty())
        return LargePhoto(largePhoto, parsed.rest);
    // Every other form but --sample-photo names the game folder after its options.
    if (parsed.rest.size() != (samplePhotoFolder.empty() ? 1u : 0u))
        return Usage();
    if (!samplePhotoFolder.empty())
        return Written(artgen::WriteSamplePhoto(FromArgument(samplePhotoFolder)));
    const QString gameFolder = FromArgument(parsed.rest.front());
    if (!recipes.empty())
        return PaintRecipes(recipes, gameFolder);
    if (frontEndOnly)
        return Checked(artgen::GenerateFrontEnd(gameFolder));
    return Checked(artgen::GenerateAll(gameFolder));
}
