#pragma once
// The front end's picture buttons: Info/FrontEnd/NAME.bmp and its lit twin
// NAME_lit.bmp, each exactly the size of the button's box. A button shows its
// words in cyan strokes with a yellow symbol (Clear All Lines a red cross) on
// black; the lit twin draws the same in white. The front end puts the lit twin 1 pixel right of and below
// its partner, so everything is drawn clear of the last column and of the
// last rows the button keeps black.

#include <QColor>
#include <QPainter>

#include <vector>

namespace artgen {

enum class ButtonSymbol {
    Play,
    Stars,
    Sliders,
    Camera,
    Tick,
    Picture,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    CurvedArrow,
    Cross,
    Glasses,
    Bar,
    TwoWindows
};

// Where the symbol stands: left of the words, above them, or alone.
enum class ButtonLayout { Beside, Over, Alone };

struct FrontEndButton {
    const char* name;
    int width;
    int height;
    const char* words;  // capitals; empty for a symbol alone
    ButtonSymbol symbol;
    ButtonLayout layout;
    qreal capHeight;     // of the words, at most
    int blackRowsBelow;  // the bottom rows left black, the 1-pixel edge among them
    QColor symbolColour;
};

// Every front-end button of the demo, each once.
std::vector<FrontEndButton> FrontEndButtons();

// Every pixel of the box is drawn: the buttons lie on the black window.
void DrawFrontEndButton(QPainter& painter, const FrontEndButton& button, bool lit);

}  // namespace artgen
