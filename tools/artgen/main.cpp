// tumblewick-artgen: draws every picture of the demo game into a game folder.
//   tumblewick-artgen <game folder>
// or paints the pictures of a recipe file (PictureRecipes.h) into one,
//   tumblewick-artgen --recipes <recipe file> <game folder>
// or draws the front end's buttons alone into one,
//   tumblewick-artgen --front-end <game folder>
// or draws the tests' sample photo (SamplePhoto.h) into a folder.
//   tumblewick-artgen --sample-photo <folder>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/PictureRecipes.h"
#include "tools/artgen/SamplePhoto.h"

#include <QString>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tumblewick-artgen <game folder>\n"
               "   or: tumblewick-artgen --recipes <recipe file> <game folder>\n"
               "   or: tumblewick-artgen --front-end <game folder>\n"
               "   or: tumblewick-artgen --sample-photo <folder>\n");
  return 2;
}

int Written(const std::vector<QString>& failed) {
  for (const QString& path : failed) std::fprintf(stderr, "tumblewick-artgen: cannot write %s\n", qPrintable(path));
  return failed.empty() ? 0 : 1;
}

int PaintRecipes(const std::string& recipePath, const char* gameFolder) {
  std::ifstream in(recipePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "tumblewick-artgen: cannot read %s\n", recipePath.c_str());
    return 1;
  }
  const ArtGen::PictureRecipeFile recipes = ArtGen::ParsePictureRecipes(text.str());
  for (const std::string& error : recipes.errors) std::fprintf(stderr, "%s: %s\n", recipePath.c_str(), error.c_str());
  if (!recipes.ok()) return 1;
  return Written(ArtGen::WriteRecipePictures(recipes, QString::fromLocal8Bit(gameFolder)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--recipes") return PaintRecipes(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "--front-end")
    return Written(ArtGen::GenerateFrontEnd(QString::fromLocal8Bit(argv[2])));
  if (argc == 3 && std::string(argv[1]) == "--sample-photo")
    return Written(ArtGen::WriteSamplePhoto(QString::fromLocal8Bit(argv[2])));
  if (argc != 2 || std::string(argv[1]).starts_with("--")) return Usage();
  return Written(ArtGen::GenerateAll(QString::fromLocal8Bit(argv[1])));
}
