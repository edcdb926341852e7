#pragma once
// Graphics start-up: DirectDraw in exclusive full screen, or GDI window mode
// when DirectDraw cannot be used; the channel scales that turn a colour into
// a pixel of the back surface; the colour key of each mode; and the display
// restore at shutdown.

#include <cstdint>
#include <memory>

namespace platform {
class GameWindow;
class DirectX7;
class DirectDrawSurface7;
}  // namespace platform

namespace GlobalVariables {

// The address the two start-up messages ask the player to write to.
inline constexpr const char* kContactMailAddress = "help@tumblewick.example";

// DirectDraw start-up at g_nColorDepth, then 16 bits lower; falls back to
// InitializeWindowMode with a warning when no depth works.
// The DirectX root object that start-up keeps in g_ptrDirectX.
std::shared_ptr<platform::DirectX7> CreateDirectX7();
void InitializeDirectX(platform::GameWindow* hWnd);
// GDI start-up at 800 by 600, 32 bits or else 16; ends the program when
// neither can be set. The window is only used for its device context.
void InitializeWindowMode(platform::GameWindow* hWnd);

// The six channel scales from the surface's pixel format; false (scales
// unchanged) when the format cannot be read.
bool ReadSurfacePixelFormat(const std::shared_ptr<platform::DirectDrawSurface7>& surface);
// Divisor and multiplier of one channel: 2^(8 - bits) and 2^shift. Any mask
// gives a divisor of at least 1 (an empty mask or a channel wider than 8 bits
// counts as 8 bits).
void GetChannelScale(std::int32_t mask, std::int32_t& divisor, std::int32_t& multiplier);
// A colour value (red in the lowest byte) into its three channels.
void SplitRgbColor(std::int32_t color, std::int32_t& red, std::int32_t& green, std::int32_t& blue);
// Channels into a pixel value of the back surface by the channel scales.
std::int32_t PackPixelColor(std::int32_t red, std::int32_t green, std::int32_t blue);
std::int32_t ConvertColorToSurfacePixel(std::int32_t color);

// DirectDraw shutdown: display and window back, surfaces dropped.
void ReleaseDirectX();
// GDI shutdown: the display back to the mode stored in the system.
void RestoreDisplaySettings();

}  // namespace GlobalVariables
