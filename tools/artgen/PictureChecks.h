#pragma once
// What the art tool checks of the pictures it draws, before it writes them:
// that no drawn colour lies nearer the colour key than its rule lets it, and that every cursor stands
// out from every main colour of every picture of the game it can move over
// (Contrast.h). A fault is a build that fails, naming the pictures.

#include <QImage>
#include <QRgb>
#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Bitmap.h"

namespace artgen {

class PictureChecks {
public:
    // One picture as drawn (its path inside the game folder, '/' separated)
    // under its key rule.
    void Look(const QString& path, const QImage& sprite, KeyRule rule = kGameKeyRule);
    // One line for every fault found in the pictures looked at so far.
    std::vector<std::string> Faults() const;

private:
    std::vector<std::string> m_keyFaults;
    std::vector<std::pair<QString, QImage>> m_cursors;
    // Each main colour of the pictures behind the cursors, with the first
    // picture that shows it.
    std::map<QRgb, QString> m_backgrounds;
};

}  // namespace artgen
