#pragma once
// Between the game's values and Qt's, for the Qt backend's files alone.

#include <QString>
#include <Qt>

#include <string>

#include "platform/forms/Window.h"

namespace platform::qtconvert {

// The game's texts are 8-bit.
inline QString FromGame(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Any button but the right and the middle one counts as the left.
inline MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

}  // namespace platform::qtconvert
