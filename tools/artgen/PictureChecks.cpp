#include "tools/artgen/PictureChecks.h"

#include <array>

#include "tools/artgen/Contrast.h"

namespace artgen {

namespace {

// The cursor objects' pictures: each global "...cursor" object's.
bool IsCursor(const QString& path) { return path.endsWith("cursor/picture.bmp", Qt::CaseInsensitive); }

// Pictures never under a cursor: the front end's (its windows have the
// system's pointer), the photo's, which stands beside the pointer, and the
// picture the engine reads the key from.
bool NeverUnderACursor(const QString& path)
{
    constexpr std::array kFolders{"Info/FrontEnd/", "Info/GlobalReferences/images/", "Info/tools/"};
    for (const char* folder : kFolders)
        if (path.startsWith(folder, Qt::CaseInsensitive))
            return true;
    return false;
}

std::string Colour(QRgb colour)
{
    return "(" + std::to_string(qRed(colour)) + ", " + std::to_string(qGreen(colour)) + ", " +
           std::to_string(qBlue(colour)) + ")";
}

}  // namespace

void PictureChecks::Look(const QString& path, const QImage& sprite, KeyRule rule)
{
    int near = 0;
    QPoint first;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (NearTheKey(sprite.pixel(x, y), rule.margin) && near++ == 0)
                first = QPoint(x, y);
    if (near > 0)
        m_keyFaults.push_back(path.toStdString() + ": " + std::to_string(near) +
                              " pixels near the colour key, the first at " + std::to_string(first.x()) + "," +
                              std::to_string(first.y()) + " " + Colour(sprite.pixel(first)));
    if (IsCursor(path)) {
        m_cursors.emplace_back(path, sprite);
        return;
    }
    if (NeverUnderACursor(path))
        return;
    for (const QRgb colour : MainColours(sprite))
        m_backgrounds.emplace(colour, path);
}

std::vector<std::string> PictureChecks::Faults() const
{
    std::vector<std::string> faults = m_keyFaults;
    for (const auto& [cursor, sprite] : m_cursors)
        for (const auto& [colour, where] : m_backgrounds)
            if (!StandsOut(sprite, colour))
                faults.push_back(cursor.toStdString() + ": lost over " + Colour(colour) + " of " + where.toStdString());
    return faults;
}

}  // namespace artgen
