/*
 * Keeps the display state the game sees in one process-wide record: the recorded game mode, the
 * depths a test refuses, and the pixel format used for 16 bits. ResetDisplayForTests restores the
 * default record.
 */
#include "platform/graphics/Display.h"

#include <algorithm>

namespace platform {

namespace {

struct DisplayState {
    std::optional<DisplayMode> gameMode;
    std::vector<int> refusedDepths;
    PixelFormat sixteenBitFormat = PixelFormat::Rgb565;
};

DisplayState& State()
{
    static DisplayState state;
    return state;
}

}  // namespace

std::optional<DisplayMode> GetGameDisplayMode() { return State().gameMode; }

bool IsDisplayModeAvailable(const DisplayMode& mode)
{
    const auto& refused = State().refusedDepths;
    // Example: 800 by 600 at 24 bits fails on depth. 800 by 600 at 16 bits passes unless a test
    // has refused 16.
    return PixelFormatOfDepth(mode.bitsPerPixel).has_value() && mode.width > 0 && mode.height > 0 &&
           mode.width <= Surface::kMaxSide && mode.height <= Surface::kMaxSide &&
           std::find(refused.begin(), refused.end(), mode.bitsPerPixel) == refused.end();
}

void SetGameDisplayMode(std::optional<DisplayMode> mode) { State().gameMode = mode; }

std::optional<PixelFormat> PixelFormatOfDepth(int bitsPerPixel)
{
    if (bitsPerPixel == 32)
        return PixelFormat::Xrgb8888;
    if (bitsPerPixel == 16)
        return State().sixteenBitFormat;
    return std::nullopt;
}

PixelFormat CurrentDisplayPixelFormat()
{
    const auto& mode = State().gameMode;
    // A recorded mode of an unknown depth also falls back to 32-bit.
    return mode ? PixelFormatOfDepth(mode->bitsPerPixel).value_or(PixelFormat::Xrgb8888) : PixelFormat::Xrgb8888;
}

void SetRefusedDisplayDepths(std::vector<int> depths) { State().refusedDepths = std::move(depths); }

void SetSixteenBitPixelFormat(PixelFormat format)
{
    // Xrgb8888 is not a 16-bit format, so asking for it gives 5-6-5.
    State().sixteenBitFormat = format == PixelFormat::Xrgb8888 ? PixelFormat::Rgb565 : format;
}

void ResetDisplayForTests() { State() = DisplayState{}; }

}  // namespace platform
