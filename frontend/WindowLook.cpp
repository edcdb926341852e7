/*
 * Builds the shared window look from plain drawing data and GDI calls. BevelLines returns four
 * nested rings of coloured lines. PlaceTitleButtons and OffsetPressedImages move picture controls
 * through the form's window by rewriting their rectangles. BlitTransparent copies through a
 * monochrome mask and a work bitmap, both made and freed within the call.
 */
#include "frontend/WindowLook.h"

#include <cmath>

#include "frontend/FrontEndForm.h"
#include "platform/graphics/Gdi.h"

namespace frontend {

namespace {

constexpr std::uint32_t kLightGrey = 0x00C0C0C0u;
constexpr std::uint32_t kLighterGrey = 0x00E0E0E0u;
constexpr std::uint32_t kDarkGrey = 0x00404040u;
constexpr std::uint32_t kMiddleGrey = 0x00808080u;

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Whole(double pixels) { return static_cast<int>(std::lround(pixels)); }

}  // namespace

std::array<BevelLine, 16> BevelLines(double widthPixels, double heightPixels)
{
    const double W = widthPixels;
    const double H = heightPixels;
    std::array<BevelLine, 16> lines{};
    // Ring k is drawn k pixels in from the edge. With W=100 and H=50, ring 0 gives top
    // (0,0)-(100,0), bottom (0,49)-(100,49), right (99,0)-(99,49) and left (0,0)-(0,49). The top
    // and left use the light greys and the bottom and right the dark ones. Only the innermost
    // ring, k=3, takes the lighter and middle greys.
    for (int k = 0; k < 4; ++k) {
        const bool inner = k == 3;
        lines[k] = {{0 + k, k, Whole(W - k), k}, inner ? kLighterGrey : kLightGrey};
        lines[4 + k] = {{k, Whole(H - k - 1), Whole(W), Whole(H - k - 1)}, inner ? kMiddleGrey : kDarkGrey};
        lines[8 + k] = {{Whole(W - k - 1), k, Whole(W - k - 1), Whole(H - k - 1)}, inner ? kMiddleGrey : kDarkGrey};
        lines[12 + k] = {{k, k, k, Whole(H - k - 1)}, inner ? kLighterGrey : kLightGrey};
    }
    return lines;
}

}  // namespace frontend

namespace GlobalVariables {

void PlaceTitleButtons(frontend::FrontEndForm& frm, platform::ControlId first, platform::ControlId second,
                       platform::ControlId third)
{
    // All three share top 9, with lefts 32 pixels apart. A 400-pixel-wide form puts them at 295,
    // 327 and 359. Width and height stay as they were.
    const int W = static_cast<int>(std::lround(frm.WidthPixels()));
    platform::Form& window = frm.Window();
    const std::pair<platform::ControlId, int> places[] = {{first, W - 105}, {second, W - 73}, {third, W - 41}};
    for (const auto& [picture, left] : places) {
        platform::ControlRect rect = window.Control(picture).spec.rect;
        rect.top = 9;
        rect.left = left;
        window.Move(picture, rect);
    }
}

void OffsetPressedImages(frontend::FrontEndForm& pictures, std::int16_t first, std::int16_t last)
{
    platform::Form& window = pictures.Window();
    // Parity follows count, which starts at first and rises once per picture in range. With
    // first=1 the 1st, 3rd and later in-range pictures become references. Each picture after one
    // is moved to the reference's left+1 and top+1, keeping its own size.
    int count = first;
    platform::ControlRect reference;
    for (const int index : pictures.PictureIndexes()) {
        if (index < first || index > last)
            continue;
        const platform::ControlId picture = pictures.Picture1(index);
        if (count % 2 != 0) {
            reference = window.Control(picture).spec.rect;
        } else {
            platform::ControlRect rect = window.Control(picture).spec.rect;
            rect.left = reference.left + 1;
            rect.top = reference.top + 1;
            window.Move(picture, rect);
        }
        ++count;
    }
}

void BlitTransparent(GdiHandle destination, GdiHandle source, std::int16_t x, std::int16_t y, std::int16_t width,
                     std::int16_t height, std::int32_t key)
{
    using namespace platform;
    // GDI copies a colour context into a monochrome bitmap by turning pixels of the source's
    // background colour white and all others black. Setting the background to key makes the mask
    // white exactly at the key pixels.
    const GdiHandle maskDC = CreateCompatibleDC(destination);
    const GdiHandle workDC = CreateCompatibleDC(destination);
    const GdiHandle mask = CreateBitmap(width, height, 1, 1);
    const GdiHandle oldMask = SelectObject(maskDC, mask);
    const GdiHandle work = CreateCompatibleBitmap(destination, width, height);
    const GdiHandle oldWork = SelectObject(workDC, work);

    const ColorRef oldBackground = SetBkColor(source, static_cast<ColorRef>(key));
    BitBlt(maskDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SetBkColor(source, oldBackground);

    BitBlt(workDC, 0, 0, width, height, maskDC, 0, 0, SRCCOPY);
    // MERGEPAINT ORs the inverted work copy into the destination. Key areas stay as they were and
    // every other pixel turns white.
    BitBlt(destination, x, y, width, height, workDC, 0, 0, MERGEPAINT);
    BitBlt(maskDC, 0, 0, width, height, maskDC, 0, 0, NOTSRCCOPY);
    BitBlt(workDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
    BitBlt(workDC, 0, 0, width, height, maskDC, 0, 0, MERGEPAINT);
    // The mask has been inverted and ORed, so the work bitmap is white at key pixels and the
    // source elsewhere. ANDing it leaves the destination at key pixels and puts the source into
    // the whitened ones.
    BitBlt(destination, x, y, width, height, workDC, 0, 0, SRCAND);

    // The original bitmaps go back into the contexts before the created ones are deleted, since a
    // bitmap still selected into a DC cannot be deleted.
    SelectObject(maskDC, oldMask);
    SelectObject(workDC, oldWork);
    DeleteObject(mask);
    DeleteObject(work);
    DeleteDC(maskDC);
    DeleteDC(workDC);
}

}  // namespace GlobalVariables
