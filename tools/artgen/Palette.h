#pragma once
// The one palette of the demo game. Every picture is drawn from these colours,
// so rooms, patients and tools read as one world. No colour here may equal the
// colour key (200, 200, 200): it would punch a hole into the sprite.

#include <QColor>

namespace artgen::palette {

inline const QColor Key{200, 200, 200};

inline const QColor Ink{44, 40, 66};  // outlines
inline const QColor White{255, 255, 255};
inline const QColor Cream{255, 241, 214};
inline const QColor Sky{125, 205, 255};
inline const QColor Cyan{40, 224, 240};  // the front end's lettering
inline const QColor Wall{255, 236, 160};
inline const QColor WallUpper{170, 225, 255};
inline const QColor Floor{222, 160, 98};
inline const QColor FloorDark{188, 124, 70};
inline const QColor Red{232, 62, 62};
inline const QColor Orange{255, 152, 40};
inline const QColor Yellow{255, 214, 40};
inline const QColor Green{72, 186, 88};
inline const QColor SickGreen{170, 204, 92};
inline const QColor Blue{66, 128, 232};
inline const QColor Purple{156, 96, 222};
inline const QColor Pink{255, 150, 190};
inline const QColor Brown{150, 96, 58};
inline const QColor Tan{236, 196, 140};
inline const QColor Steel{150, 164, 186};
inline const QColor SteelDark{104, 116, 140};
inline const QColor Night{38, 48, 104};  // the shooter's sky
inline const QColor Black{30, 30, 36};
inline const QColor Glow{255, 250, 120};  // highlight ring of buttons and doors

}  // namespace artgen::palette
