#pragma once
// The GDI drawing the game uses, over software surfaces: device contexts,
// bitmaps, brushes and polygon regions live in one table of 32-bit handles
// (0 is none). Colours are colour values with red in the lowest byte. Colour
// bitmaps are 32-bit; monochrome bitmaps hold black and white, and copies
// between the two follow the background and text colours as GDI does. The
// game window's device context shows what is drawn on it at once. Display
// mode changes are recorded, never made (Display.h).

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/Display.h"
#include "platform/graphics/Surface.h"

namespace platform {

class GameWindow;

using GdiHandle = std::int32_t;
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
// What GetPixel answers for a pixel that cannot be read.
inline constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;
constexpr ColorRef ColorRefFromXrgb(std::uint32_t xrgb)
{
    return ((xrgb >> 16) & 0xFFu) | (xrgb & 0xFF00u) | ((xrgb & 0xFFu) << 16);
}
constexpr std::uint32_t XrgbFromColorRef(ColorRef color)
{
    return ColorRefFromXrgb(color);  // the same byte swap
}

// Raster operations (the source, destination and brush combined bit by bit).
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020u;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086u;
inline constexpr std::uint32_t SRCAND = 0x008800C6u;
inline constexpr std::uint32_t SRCINVERT = 0x00660046u;
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008u;
inline constexpr std::uint32_t MERGEPAINT = 0x00BB0226u;
inline constexpr std::uint32_t PATCOPY = 0x00F00021u;
inline constexpr std::uint32_t BLACKNESS = 0x00000042u;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062u;

// Device contexts. A memory context starts with no bitmap: drawing on it does
// nothing and its pixels read as kInvalidColor until a bitmap is selected.
GdiHandle CreateCompatibleDC(GdiHandle dc);
bool DeleteDC(GdiHandle dc);
// Selects a bitmap or a brush; answers the one it replaces (0 for none, and
// 0 when either handle is not valid).
GdiHandle SelectObject(GdiHandle dc, GdiHandle object);
// The game window's context; what is drawn on it is presented to the window.
GdiHandle GetWindowDC(GameWindow* window);
// A context drawing straight onto a surface's pixels (DirectDraw's GetDC).
GdiHandle CreateSurfaceDC(std::shared_ptr<Surface> pixels);
// The pixels a context draws on, or none (for tests and the DirectDraw layer).
const Surface* SurfaceOfDC(GdiHandle dc);

// Bitmaps. A bitmap compatible with a context holding a monochrome bitmap is
// monochrome, otherwise it is a 32-bit colour bitmap; all start black.
GdiHandle CreateCompatibleBitmap(GdiHandle dc, int width, int height);
// planes 1 and 1 bit per pixel: monochrome; 24 or 32 bits: colour.
GdiHandle CreateBitmap(int width, int height, int planes, int bitsPerPixel);
// A bitmap file by game path (LoadImage of a bitmap from a file); 0 when it
// cannot be loaded.
GdiHandle LoadImage(std::string_view gamePath);
// Deletes a bitmap, brush or region. A context that holds the bitmap keeps
// its pixels until the context is deleted.
bool DeleteObject(GdiHandle object);

struct BitmapInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
bool GetObject(GdiHandle bitmap, BitmapInfo& info);

// Copies width by height from (sourceX, sourceY) of source to (x, y) of
// destination under the raster operation, clipped to both bitmaps. source
// may be 0 for the operations that do not read it.
bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source, int sourceX, int sourceY,
            std::uint32_t rasterOperation);
// Copies leaving out every source pixel of the key colour. The game always
// copies unscaled; different sizes are refused.
bool TransparentBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, ColorRef key);

ColorRef GetPixel(GdiHandle dc, int x, int y);
// Answers the colour set, or kInvalidColor when the pixel is not there.
ColorRef SetPixel(GdiHandle dc, int x, int y, ColorRef color);
// Answers the previous colour (kInvalidColor for a handle that is not a context).
ColorRef SetBkColor(GdiHandle dc, ColorRef color);

GdiHandle CreateSolidBrush(ColorRef color);

struct GdiPoint {
    int x = 0;
    int y = 0;
};
enum class PolygonFillMode { Alternate = 1, Winding = 2 };
// A polygon region; fewer than three points are refused (0). Pixels whose
// centre lies inside are in it: the left and top edges are inside, the right
// and bottom edges outside.
GdiHandle CreatePolygonRgn(std::span<const GdiPoint> points, PolygonFillMode fillMode);
bool FillRgn(GdiHandle dc, GdiHandle region, GdiHandle brush);
// The pixels of rows top to bottom - 1 that FillRgn paints for the polygon
// region of these points, as runs one row high, top row first and left to
// right; for code that needs a region larger than a bitmap may be.
std::vector<SurfaceRect> PolygonRuns(std::span<const GdiPoint> points, PolygonFillMode fillMode, int top, int bottom);

// Display settings (ChangeDisplaySettings): test a mode, set it, or (no mode)
// go back to the mode stored in the system.
inline constexpr std::uint32_t CDS_TEST = 0x2u;
inline constexpr std::uint32_t CDS_FULLSCREEN = 0x4u;
inline constexpr std::int32_t DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr std::int32_t DISP_CHANGE_BADMODE = -2;
std::int32_t ChangeDisplaySettings(const DisplayMode* mode, std::uint32_t flags);

// Handles alive in the table (tests look for leaks).
std::size_t LiveGdiObjectCount();

}  // namespace platform
