#pragma once
// The program's icon, drawn from the demo's art: the cured puppy on a round
// sign, with the clinic's red cross on a white badge. Written as PNGs at the sizes the desktop's
// icon theme keeps (hicolor/SIZExSIZE/apps/NAME.png), with transparency.

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

// The sizes written, in pixels a side.
std::vector<int> ProgramIconSizes();

QImage DrawProgramIcon(int size);

// Writes every size into folder (folder/SIZExSIZE/apps/name.png). Returns
// the paths that could not be written (empty on success).
std::vector<QString> WriteProgramIcons(const QString& folder, const QString& name);

}  // namespace artgen
