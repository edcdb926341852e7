// tumblewick-artgen: draws every picture of the demo game into a game folder.
//   tumblewick-artgen <game folder>
// or paints the pictures of a recipe file (PictureRecipes.h) into one,
//   tumblewick-artgen --recipes <recipe file> <game folder>
// or draws the front end's buttons alone into one,
//   tumblewick-artgen --front-end <game folder>
// or draws the tests' sample photo (SamplePhoto.h) into a folder.
//   tumblewick-artgen --sample-photo <folder>

#include <QString>

#include <cstdio>
#include <fstream>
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
                 "   or: tumblewick-artgen --sample-photo <folder>\n");
    return 2;
}

int Written(const std::vector<QString>& failed)
{
    for (const QString& path : failed)
        std::fprintf(stderr, "tumblewick-artgen: cannot write %s\n", qPrintable(path));
    return failed.empty() ? 0 : 1;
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

}  // namespace

int main(int argc, char** argv)
{
    std::string recipes;
    bool frontEndOnly = false;
    std::string samplePhotoFolder;
    const tools::Option table[] = {tools::StoreText("--recipes", recipes), tools::SetFlag("--front-end", frontEndOnly),
                                   tools::StoreText("--sample-photo", samplePhotoFolder)};
    const tools::Parsed parsed = tools::Parse(tools::WordsOf(argc, argv), table, tools::OtherWords::Kept);
    const int modes = int{!recipes.empty()} + int{frontEndOnly} + int{!samplePhotoFolder.empty()};
    if (!parsed.ok() || modes > 1)
        return Usage();
    // Every form but --sample-photo names the game folder after its options.
    if (parsed.rest.size() != (samplePhotoFolder.empty() ? 1u : 0u))
        return Usage();
    if (!samplePhotoFolder.empty())
        return Written(artgen::WriteSamplePhoto(FromArgument(samplePhotoFolder)));
    const QString gameFolder = FromArgument(parsed.rest.front());
    if (!recipes.empty())
        return PaintRecipes(recipes, gameFolder);
    if (frontEndOnly)
        return Written(artgen::GenerateFrontEnd(gameFolder));
    return Written(artgen::GenerateAll(gameFolder));
}
