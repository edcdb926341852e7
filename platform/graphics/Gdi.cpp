/*
 * Keeps GDI-style objects — device contexts, bitmaps, brushes and polygon regions — in one
 * process-wide table under positive handles, where 0 means failure. A context draws on pixels from
 * one of three places: a selected bitmap, a DirectDraw surface (CreateSurfaceDC), or a window's
 * own picture. A window context presents its whole picture after every drawing call. Bitmaps
 * loaded from picture files share decoded pixels until PaintableDC gives the writing context and
 * its bitmap a copy. BitBlt evaluates ternary raster operations bit by bit on 0x00RRGGBB values,
 * converting between colour and monochrome. FillRgn fills polygons row by row through PolygonRuns.
 */
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/forms/Window.h"
#include "platform/graphics/PictureStore.h"

namespace platform {

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFFu;
constexpr std::uint32_t kBlack = 0u;

// The rectangle of width by height at (x, y); a corner beyond the int range
// stops at its end, so callers may pass any numbers.
SurfaceRect RectAt(int x, int y, int width, int height)
{
    auto end = [](int start, int length) {
        const std::int64_t sum = std::int64_t{start} + length;
        return static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    return {x, y, end(x, width), end(y, height)};
}

struct Bitmap {
    std::shared_ptr<Surface> pixels;
    bool monochrome = false;
    // A picture file's pixels, shared with every bitmap and surface made
    // from the file (PictureStore.h): copied before the first write.
    bool shared = false;
};

// Its pixel pointer, monochrome flag and sharing flag are copied from the bitmap when it is
// selected. Later changes to that bitmap's fields do not reach the context, except the copy made
// in PaintableDC.
struct DeviceContext {
    std::shared_ptr<Surface> pixels;  // none: nothing selected
    GdiHandle bitmap = 0;
    bool monochrome = false;
    bool sharedPixels = false;  // the selected bitmap's are shared
    GdiHandle brush = 0;
    // Cached when the brush is selected; the default is black.
    std::uint32_t brushXrgb = kBlack;
    // Used when converting between colour and monochrome in SourceAsSeenBy.
    ColorRef background = MakeColorRef(255, 255, 255);
    ColorRef text = MakeColorRef(0, 0, 0);
    GameWindow* window = nullptr;  // the window context presents what it gets
};

struct Brush {
    ColorRef color = 0;
};

struct Region {
    std::vector<GdiPoint> points;
    PolygonFillMode fillMode = PolygonFillMode::Winding;
};

using GdiObject = std::variant<DeviceContext, Bitmap, Brush, Region>;

struct HandleTable {
    std::unordered_map<GdiHandle, GdiObject> objects;
    // One context per window, looked up by GetWindowDC.
    std::map<GameWindow*, GdiHandle> windowContexts;
    GdiHandle next = 1;

    // Handles skip 0, negative values and any handle still in use, so 0 can always mean failure.
    GdiHandle Add(GdiObject object)
    {
        while (next <= 0 || objects.count(next))
            next = next <= 0 ? 1 : next + 1;
        const GdiHandle handle = next++;
        objects.emplace(handle, std::move(object));
        return handle;
    }

    // Returns null for a missing handle and for a handle of another kind, so a bitmap handle
    // passed as a context fails cleanly.
    template <class Kind>
    Kind* Find(GdiHandle handle)
    {
        const auto found = objects.find(handle);
        return found == objects.end() ? nullptr : std::get_if<Kind>(&found->second);
    }
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

DeviceContext* FindDC(GdiHandle dc) { return Table().Find<DeviceContext>(dc); }

// A context that has pixels to draw on.
DeviceContext* DrawableDC(GdiHandle dc)
{
    // Rejects contexts with nothing selected and contexts whose pixels are empty.
    DeviceContext* context = FindDC(dc);
    return context && context->pixels && !context->pixels->IsEmpty() ? context : nullptr;
}

// A drawable context about to be written: one still showing a shared
// picture takes a copy of its own first, and so does its bitmap.
DeviceContext* PaintableDC(GdiHandle dc)
{
    DeviceContext* context = DrawableDC(dc);
    if (!context || !context->sharedPixels)
        return context;
    std::shared_ptr<Surface> own;
    try {
        // The copy is made before any state changes, so running out of memory leaves the context
        // and bitmap still sharing.
        own = std::make_shared<Surface>(*context->pixels);
    } catch (const std::bad_alloc&) {
        return nullptr;  // no room for the copy: nothing is drawn
    }
    // The bitmap only takes the copy while it still holds the same pixels. Other contexts showing
    // the shared picture keep it and copy on their own first write.
    if (Bitmap* bitmap = Table().Find<Bitmap>(context->bitmap); bitmap && bitmap->pixels == context->pixels) {
        bitmap->pixels = own;
        bitmap->shared = false;
    }
    context->pixels = std::move(own);
    context->sharedPixels = false;
    return context;
}

void Drawn(const DeviceContext& context)
{
    if (context.window) {
        const SurfaceRect whole = context.pixels->Bounds();
        // The whole picture is presented on every drawing call.
        context.window->Present(context.pixels, std::span<const SurfaceRect>(&whole, 1));
    }
}

std::uint32_t ToMonochrome(std::uint32_t xrgb)
{
    const std::uint32_t r = (xrgb >> 16) & 0xFFu;
    const std::uint32_t g = (xrgb >> 8) & 0xFFu;
    const std::uint32_t b = xrgb & 0xFFu;
    // Example: pure red (255) weighs 7650, below 12800, so it becomes black. A grey of 128 on all
    // three channels weighs exactly 12800, so it becomes white.
    return (r * 30 + g * 59 + b * 11) >= 128 * 100 ? kWhite : kBlack;
}

// The bits of a ternary raster operation: for each bit, the result is the
// entry of the operation's truth table picked by the brush, source and
// destination bits.
std::uint32_t ApplyRasterOperation(std::uint32_t operation, std::uint32_t brush, std::uint32_t source,
                                   std::uint32_t destination)
{
    // The truth table sits in bits 16 to 23. Entry e is set when the result bit is 1 for brush bit
    // e&4, source bit e&2 and destination bit e&1. Example: table 0xCC sets entries 2, 3, 6 and 7,
    // exactly those with the source bit, so the result equals the source.
    const std::uint32_t table = (operation >> 16) & 0xFFu;
    std::uint32_t result = 0;
    for (unsigned entry = 0; entry < 8; ++entry) {
        if (!((table >> entry) & 1u))
            continue;
        result |= ((entry & 4u) ? brush : ~brush) & ((entry & 2u) ? source : ~source) &
                  ((entry & 1u) ? destination : ~destination);
    }
    // The top byte is cleared, because inverted inputs set it.
    return result & kWhite;
}

bool ReadsSource(std::uint32_t operation)
{
    // Entries 2, 3, 6 and 7 shifted down line up with their twins 0, 1, 4 and 5. Example: 0xCC
    // gives 0x33 against 0x00, so the source is read; 0xF0 gives 0x30 against 0x30, so it is not.
    const std::uint32_t table = (operation >> 16) & 0xFFu;
    // The source matters when some entry differs from its twin with the
    // source bit flipped.
    return ((table >> 2) & 0x33u) != (table & 0x33u);
}

// The source colour as the destination sees it: colour to monochrome turns
// the source's background colour white and the rest black; monochrome to
// colour turns white into the destination's background colour and black into
// its text colour.
std::uint32_t SourceAsSeenBy(const DeviceContext& destination, const DeviceContext& source, std::uint32_t xrgb)
{
    if (destination.monochrome && !source.monochrome)
        return xrgb == XrgbFromColorRef(source.background) ? kWhite : kBlack;
    if (!destination.monochrome && source.monochrome)
        return XrgbFromColorRef(xrgb == kWhite ? destination.background : destination.text);
    return xrgb;
}

void RasterBlit(DeviceContext& destination, int x, int y, int width, int height, const DeviceContext* source,
                int sourceX, int sourceY, std::uint32_t operation)
{
    Surface& out = *destination.pixels;
    SurfaceRect from = RectAt(sourceX, sourceY, width, height);
    if (source) {
        // ClipCopy narrows the source and destination together; nothing is drawn when nothing
        // remains.
        if (!ClipCopy(out, x, y, *source->pixels, from))
            return;
    } else {
        // Without a source only the destination clips.
        SurfaceRect to = RectAt(x, y, width, height);
        to.left = std::max(to.left, 0);
        to.top = std::max(to.top, 0);
        to.right = std::min(to.right, out.Width());
        to.bottom = std::min(to.bottom, out.Height());
        if (to.IsEmpty())
            return;
        x = to.left;
        y = to.top;
        // Without a source, from only carries the clipped size, placed at the origin.
        from = {0, 0, to.Width(), to.Height()};
    }
    // A monochrome destination sees its brush as black or white.
    const std::uint32_t brush = destination.monochrome ? ToMonochrome(destination.brushXrgb) : destination.brushXrgb;
    for (int row = 0; row < from.Height(); ++row) {
        for (int column = 0; column < from.Width(); ++column) {
            // When the operation does not read the source, its value does not change the result,
            // so black stands in for it.
            const std::uint32_t s = source ? SourceAsSeenBy(destination, *source,
                                                            source->pixels->XrgbAt(from.left + column, from.top + row))
                                           : kBlack;
            const std::uint32_t d = out.XrgbAt(x + column, y + row);
            std::uint32_t result = ApplyRasterOperation(operation, brush, s, d);
            if (destination.monochrome)
                result = ToMonochrome(result);
            out.SetXrgbAt(x + column, y + row, result);
        }
    }
}

std::shared_ptr<Surface> NewBitmapPixels(int width, int height, NewPixels contents = NewPixels::Black)
{
    auto pixels = std::make_shared<Surface>(width, height, PixelFormat::Xrgb8888, contents);
    // An empty surface gives null, so the bitmap creators fail with handle 0.
    return pixels->IsEmpty() ? nullptr : pixels;
}

struct Crossing {
    // Where the edge crosses the row's centre line.
    double x;
    // +1 for an edge running down (y increasing), -1 for an edge running up.
    int direction;
};

// Where the polygon's edges cross the line through the centres of row y's
// pixels, left to right.
void RowCrossings(const std::vector<GdiPoint>& points, int y, std::vector<Crossing>& crossings)
{
    const double centreY = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GdiPoint& a = points[i];
        // The last point joins back to the first, closing the polygon.
        const GdiPoint& b = points[(i + 1) % points.size()];
        if (a.y == b.y)
            continue;
        const double low = std::min(a.y, b.y);
        const double high = std::max(a.y, b.y);
        // The half-open test counts a vertex where one edge ends and the next begins only once.
        if (centreY < low || centreY >= high)
            continue;
        // Example: the edge from (0,0) to (4,8) at row 1 (centre 1.5) crosses at x = 0 + 1.5 * 4 /
        // 8 = 0.75.
        const double x = a.x + (centreY - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
        crossings.push_back({x, b.y > a.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
}

// The count after passing a crossing, and whether it means inside.
int Passed(PolygonFillMode fillMode, int winding, const Crossing& crossing)
{
    // Even-odd simply counts crossings; winding adds each edge's direction.
    return winding + (fillMode == PolygonFillMode::Winding ? crossing.direction : 1);
}
bool IsInside(PolygonFillMode fillMode, int winding)
{
    return fillMode == PolygonFillMode::Winding ? winding != 0 : (winding & 1) != 0;
}

// Fills the pixels whose centres lie inside the polygon.
void FillPolygon(Surface& out, const Region& region, std::uint32_t pixel)
{
    // Runs are limited to the surface's rows; rows outside 0 to Height yield nothing.
    for (const SurfaceRect& run : PolygonRuns(region.points, region.fillMode, 0, out.Height()))
        out.FillRect(run, pixel);
}

}  // namespace

GdiHandle CreateCompatibleDC(GdiHandle dc)
{
    // A dc of 0 is allowed; the new context has nothing selected, so it draws nothing until a
    // bitmap is selected.
    if (dc != 0 && !FindDC(dc))
        return 0;
    return Table().Add(DeviceContext{});
}

bool DeleteDC(GdiHandle dc)
{
    const DeviceContext* context = FindDC(dc);
    if (!context || context->window)
        return false;  // the window's own context lives as long as the window
    // Only the context is removed; its selected bitmap keeps its own handle.
    Table().objects.erase(dc);
    return true;
}

GdiHandle SelectObject(GdiHandle dc, GdiHandle object)
{
    DeviceContext* context = FindDC(dc);
    // A window context refuses selection, so it always draws on its own picture.
    if (!context || context->window)
        return 0;
    if (const Bitmap* bitmap = Table().Find<Bitmap>(object)) {
        const GdiHandle previous = context->bitmap;
        context->bitmap = object;
        context->pixels = bitmap->pixels;
        context->monochrome = bitmap->monochrome;
        context->sharedPixels = bitmap->shared;
        // Returns the previously selected handle, or 0 when there was none. Regions and unknown
        // handles also give 0.
        return previous;
    }
    if (const Brush* brush = Table().Find<Brush>(object)) {
        const GdiHandle previous = context->brush;
        context->brush = object;
        context->brushXrgb = XrgbFromColorRef(brush->color);
        return previous;
    }
    return 0;
}

GdiHandle GetWindowDC(GameWindow* window)
{
    auto& table = Table();
    const auto found = table.windowContexts.find(window);
    // The recorded handle is reused only while it is still in the table; otherwise a new context
    // replaces it.
    if (found != table.windowContexts.end() && FindDC(found->second))
        return found->second;
    DeviceContext context;
    // If the allocation fails, pixels stay null, the handle is still returned, and DrawableDC
    // rejects every draw on it.
    context.pixels = NewBitmapPixels(GameWindow::kPictureWidth, GameWindow::kPictureHeight);
    context.window = window;
    const GdiHandle handle = table.Add(std::move(context));
    table.windowContexts[window] = handle;
    return handle;
}

GdiHandle CreateSurfaceDC(std::shared_ptr<Surface> pixels)
{
    if (!pixels)
        return 0;
    DeviceContext context;
    // The context shares the surface's pixels without the sharing flag, so drawing goes straight
    // onto the surface. ReleaseDC relies on this through SurfaceOfDC.
    context.pixels = std::move(pixels);
    return Table().Add(std::move(context));
}

const Surface* SurfaceOfDC(GdiHandle dc)
{
    const DeviceContext* context = FindDC(dc);
    return context ? context->pixels.get() : nullptr;
}

GdiHandle CreateCompatibleBitmap(GdiHandle dc, int width, int height)
{
    const DeviceContext* context = FindDC(dc);
    if (dc != 0 && !context)
        return 0;
    auto pixels = NewBitmapPixels(width, height);
    if (!pixels)
        return 0;
    // Colour unless the given context is monochrome; a dc of 0 gives colour. The pixels are 32-bit
    // either way.
    return Table().Add(Bitmap{std::move(pixels), context && context->monochrome});
}

GdiHandle CreateBitmap(int width, int height, int planes, int bitsPerPixel)
{
    const bool monochrome = planes == 1 && bitsPerPixel == 1;
    // Example: 1 plane at 8 bits gives 0. A 24-bit bitmap is still stored as 32-bit, and GetObject
    // reports it as 32.
    if (planes != 1 || (!monochrome && bitsPerPixel != 24 && bitsPerPixel != 32))
        return 0;
    auto pixels = NewBitmapPixels(width, height);
    if (!pixels)
        return 0;
    return Table().Add(Bitmap{std::move(pixels), monochrome});
}

GdiHandle LoadImage(std::string_view gamePath)
{
    std::shared_ptr<const Surface> picture = SharedPicture(gamePath, PixelFormat::Xrgb8888);
    if (!picture)
        return 0;
    // Never written through: PaintableDC copies the pixels first.
    return Table().Add(Bitmap{std::const_pointer_cast<Surface>(std::move(picture)), false, true});
}

bool DeleteObject(GdiHandle object)
{
    auto& table = Table();
    // Contexts are refused here; DeleteDC removes them. A context still selecting a deleted bitmap
    // keeps its pixels through the shared pointer.
    if (!table.Find<Bitmap>(object) && !table.Find<Brush>(object) && !table.Find<Region>(object))
        return false;
    table.objects.erase(object);
    return true;
}

bool GetObject(GdiHandle bitmap, BitmapInfo& info)
{
    const Bitmap* found = Table().Find<Bitmap>(bitmap);
    if (!found)
        return false;
    info = {found->pixels->Width(), found->pixels->Height(), found->monochrome ? 1 : 32};
    return true;
}

bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source, int sourceX, int sourceY,
            std::uint32_t rasterOperation)
{
    DeviceContext* to = PaintableDC(destination);
    // The destination is made paintable first, so a shared picture is copied even if the call then
    // fails on the source.
    if (!to || width <= 0 || height <= 0)
        return false;
    const DeviceContext* from = nullptr;
    if (ReadsSource(rasterOperation)) {
        from = DrawableDC(source);
        if (!from)
            return false;
    }
    // A plain copy between two colour contexts, or two monochrome ones, goes through BlitCopy;
    // every other case is worked pixel by pixel.
    if (rasterOperation == SRCCOPY && from->monochrome == to->monochrome)
        BlitCopy(*to->pixels, x, y, *from->pixels, RectAt(sourceX, sourceY, width, height));
    else
        RasterBlit(*to, x, y, width, height, from, sourceX, sourceY, rasterOperation);
    Drawn(*to);
    return true;
}

bool TransparentBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, ColorRef key)
{
    DeviceContext* to = PaintableDC(destination);
    const DeviceContext* from = DrawableDC(source);
    // No stretching: the destination and source sizes must match.
    if (!to || !from || width <= 0 || height <= 0 || width != sourceWidth || height != sourceHeight)
        return false;
    const Surface& pixels = *from->pixels;
    BlitKeyed(*to->pixels, x, y, pixels, RectAt(sourceX, sourceY, width, height),
              EncodeXrgb(pixels.Format(), XrgbFromColorRef(key)));
    Drawn(*to);
    return true;
}

ColorRef GetPixel(GdiHandle dc, int x, int y)
{
    const DeviceContext* context = DrawableDC(dc);
    // A point outside the pixels gives kInvalidColor.
    if (!context || !context->pixels->Contains(x, y))
        return kInvalidColor;
    return ColorRefFromXrgb(context->pixels->XrgbAt(x, y));
}

ColorRef SetPixel(GdiHandle dc, int x, int y, ColorRef color)
{
    DeviceContext* context = PaintableDC(dc);
    if (!context || !context->pixels->Contains(x, y) || color == kInvalidColor)
        return kInvalidColor;
    const std::uint32_t xrgb = context->monochrome ? ToMonochrome(XrgbFromColorRef(color)) : XrgbFromColorRef(color);
    context->pixels->SetXrgbAt(x, y, xrgb);
    Drawn(*context);
    // Returns the colour actually stored. On a monochrome bitmap, a grey of 128 comes back as
    // white.
    return ColorRefFromXrgb(context->pixels->XrgbAt(x, y));
}

ColorRef SetBkColor(GdiHandle dc, ColorRef color)
{
    DeviceContext* context = FindDC(dc);
    if (!context)
        return kInvalidColor;
    // Returns the previous background colour.
    return std::exchange(context->background, color);
}

// The top byte is dropped, so a brush holds only the colour.
GdiHandle CreateSolidBrush(ColorRef color) { return Table().Add(Brush{color & 0x00FFFFFFu}); }

GdiHandle CreatePolygonRgn(std::span<const GdiPoint> points, PolygonFillMode fillMode)
{
    // Fewer than three points cannot enclose anything; the points are copied into the region.
    if (points.size() < 3)
        return 0;
    return Table().Add(Region{{points.begin(), points.end()}, fillMode});
}

std::vector<SurfaceRect> PolygonRuns(std::span<const GdiPoint> points, PolygonFillMode fillMode, int top, int bottom)
{
    std::vector<SurfaceRect> runs;
    if (points.size() < 3)
        return runs;
    const std::vector<GdiPoint> polygon(points.begin(), points.end());
    int highest = std::numeric_limits<int>::max();
    int lowest = std::numeric_limits<int>::min();
    for (const GdiPoint& point : polygon) {
        highest = std::min(highest, point.y);
        lowest = std::max(lowest, point.y);
    }
    // The requested rows are narrowed to the polygon's vertical extent; bottom is exclusive.
    top = std::max(top, highest);
    bottom = std::min(bottom, lowest);
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        RowCrossings(polygon, y, crossings);
        int winding = 0;
        // Each span runs from one crossing to the next. The last crossing starts no span, because
        // the count returns to outside there.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding = Passed(fillMode, winding, crossings[i]);
            if (!IsInside(fillMode, winding))
                continue;
            // Pixel x is inside when its centre x + 0.5 lies in [from, to).
            const int first = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            // Example: crossings at 2.0 and 5.0 give first = ceil(1.5) = 2 and last = ceil(4.5) -
            // 1 = 4. That covers pixels 2 to 4, whose centres 2.5, 3.5 and 4.5 lie in [2, 5).
            const int last = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5)) - 1;
            if (last >= first)
                runs.push_back({first, y, last + 1, y + 1});
        }
    }
    return runs;
}

bool FillRgn(GdiHandle dc, GdiHandle region, GdiHandle brush)
{
    DeviceContext* context = PaintableDC(dc);
    const Region* shape = Table().Find<Region>(region);
    const Brush* paint = Table().Find<Brush>(brush);
    if (!context || !shape || !paint)
        return false;
    // The brush is the handle passed in, not the context's selected brush. Its colour is encoded
    // in the surface's own format.
    std::uint32_t xrgb = XrgbFromColorRef(paint->color);
    if (context->monochrome)
        xrgb = ToMonochrome(xrgb);
    FillPolygon(*context->pixels, *shape, EncodeXrgb(context->pixels->Format(), xrgb));
    Drawn(*context);
    return true;
}

std::int32_t ChangeDisplaySettings(const DisplayMode* mode, std::uint32_t flags)
{
    // A null mode restores the desktop mode and always succeeds.
    if (!mode) {
        SetGameDisplayMode(std::nullopt);
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!IsDisplayModeAvailable(*mode))
        return DISP_CHANGE_BADMODE;
    // With CDS_TEST the mode is only checked, never recorded.
    if (!(flags & CDS_TEST))
        SetGameDisplayMode(*mode);
    return DISP_CHANGE_SUCCESSFUL;
}

// Counts every live handle, including contexts and the contexts kept for windows.
std::size_t LiveGdiObjectCount() { return Table().objects.size(); }

}  // namespace platform
