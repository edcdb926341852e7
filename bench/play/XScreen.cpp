/*
 * Wraps one xcb connection to an X server's root window, used to read its pixels and send it fake
 * input. Open connects and finds the screen the display names. It rejects screens of fewer than 24
 * bits or with high byte first, and notes the pixmap format of the root depth. Connection then
 * owns the link until the XScreen is destroyed. ShownWindow and Rows wait for the server's
 * replies, while MovePointer and Click only flush XTEST requests.
 */
#include "bench/play/XScreen.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

namespace bench {

struct XScreen::Connection {
    // Set even when connecting failed, since xcb then returns an object in an error state that
    // must still be disconnected; the destructor does that on Open's early returns too.
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    // Kept as they are when no pixmap format matches the root depth.
    int bitsPerPixel = 32;
    int scanlinePad = 32;

    ~Connection()
    {
        if (connection)
            xcb_disconnect(connection);
    }
};

namespace {

// xcb replies are allocated with malloc and belong to the caller, so each is freed with std::free
// when its pointer goes.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

}  // namespace

std::unique_ptr<XScreen> XScreen::Open(const std::string& display, std::string& why)
{
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection->connection)) {
        why = "no X server answers on " + display;
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection->connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // screenNumber is the screen the display string names, 1 for :0.1; the iterator steps that
    // far, stopping if the server has fewer screens.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    // At least 24 bits with the lowest byte first lets Rows take each pixel from its first three
    // bytes.
    if (!screen || screen->root_depth < 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        why = "the screen of " + display + " is not one of 24 bits a pixel, lowest byte first";
        return nullptr;
    }
    // If several formats have the root depth, the last one wins.
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == screen->root_depth) {
            connection->bitsPerPixel = format.data->bits_per_pixel;
            connection->scanlinePad = format.data->scanline_pad;
        }
    connection->root = screen->root;
    auto opened = std::unique_ptr<XScreen>(new XScreen(std::move(connection)));
    opened->m_width = screen->width_in_pixels;
    opened->m_height = screen->height_in_pixels;
    return opened;
}

XScreen::XScreen(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}

XScreen::~XScreen() = default;

std::optional<ScreenRect> XScreen::ShownWindow()
{
    xcb_connection_t* x = m_connection->connection;
    // The root's children are the top-level windows; each costs two more round trips, one for its
    // attributes and one for its geometry.
    const auto tree = Owned(xcb_query_tree_reply(x, xcb_query_tree(x, m_connection->root), nullptr));
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::optional<ScreenRect> largest;
    for (int i = 0; i < count; ++i) {
        const auto attributes =
            Owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr));
        // Only windows that are mapped and viewable count.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const auto geometry = Owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, children[i]), nullptr));
        if (!geometry)
            continue;
        // Relative to the parent, which for the root's children makes them screen coordinates.
        const ScreenRect rect{geometry->x, geometry->y, geometry->width, geometry->height};
        // The largest area wins and on a tie the first in the list stays; with no viewable window
        // the result is empty.
        if (!largest || rect.width * rect.height > largest->width * largest->height)
            largest = rect;
    }
    return largest;
}

std::vector<std::uint32_t> XScreen::Rows(const ScreenRect& area, int rows)
{
    xcb_connection_t* x = m_connection->connection;
    std::vector<xcb_get_image_cookie_t> cookies;
    // Every request first, then every reply: one round trip for all rows.
    for (int row = 0; row < rows; ++row) {
        // Spread by integer division: an area 1080 high read in 27 rows gives y 0, 40 and so on up
        // to 1040.
        const int y = area.y + row * area.height / rows;
        cookies.push_back(xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_connection->root,
                                        static_cast<std::int16_t>(area.x), static_cast<std::int16_t>(y),
                                        static_cast<std::uint16_t>(area.width), 1, ~0u));
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * rows);
    // A 32-bit format gives 4 bytes a pixel, so column 10 starts at byte 40.
    const int bytes = m_connection->bitsPerPixel / 8;
    bool complete = true;
    for (const xcb_get_image_cookie_t cookie : cookies) {
        const auto image = Owned(xcb_get_image_reply(x, cookie, nullptr));
        // A missing reply, or one shorter than a line, marks the reading incomplete; the loop goes
        // on so every reply is still fetched.
        if (!image || xcb_get_image_data_length(image.get()) < area.width * bytes) {
            complete = false;
            continue;
        }
        const std::uint8_t* data = xcb_get_image_data(image.get());
        for (int column = 0; column < area.width; ++column) {
            const std::uint8_t* pixel = data + static_cast<std::size_t>(column) * bytes;
            // The three low bytes in order form a 24-bit value with byte 0 lowest; any fourth byte
            // is left out.
            pixels.push_back(std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[0]);
        }
    }
    // An incomplete reading is returned empty, never partial, so callers only compare whole
    // readings.
    if (!complete)
        pixels.clear();
    return pixels;
}

void XScreen::MovePointer(int x, int y)
{
    // An absolute move on the root to x, y; the flush sends it at once without waiting for the
    // server.
    xcb_test_fake_input(m_connection->connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_connection->root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    xcb_flush(m_connection->connection);
}

void XScreen::Click(int x, int y)
{
    xcb_connection_t* connection = m_connection->connection;
    const xcb_window_t root = m_connection->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(x),
                        static_cast<std::int16_t>(y), 0);
    // Press and release of button 1 where the pointer was just moved; XTEST ignores the
    // coordinates of button events.
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(connection);
}

}  // namespace bench
