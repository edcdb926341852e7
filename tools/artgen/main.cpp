// tumblewick-artgen: draws every picture of the demo game into a game folder.
//   tumblewick-artgen <game folder>

#include "tools/artgen/Catalogue.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tumblewick-artgen <game folder>\n");
    return 2;
  }
  const auto failed = ArtGen::GenerateAll(QString::fromLocal8Bit(argv[1]));
  for (const QString& path : failed) std::fprintf(stderr, "tumblewick-artgen: cannot write %s\n", qPrintable(path));
  return failed.empty() ? 0 : 1;
}
