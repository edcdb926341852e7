#pragma once
// The playing field: the 800 by 600 picture the game window shows. Screens,
// the back buffer, the display mode and the clipping of every blit share it.

#include <cstdint>

#include "platform/forms/Window.h"

inline constexpr std::int32_t kFieldWidth = platform::GameWindow::kPictureWidth;
inline constexpr std::int32_t kFieldHeight = platform::GameWindow::kPictureHeight;
