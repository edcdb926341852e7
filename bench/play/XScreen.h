#pragma once
// An X screen watched and clicked from outside the program on it, as a
// player's eyes and hand meet it: which top-level window is shown, what
// pixels the screen shows in some rows, and a click of the first button
// through the XTEST extension (as a real pointer's click arrives).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XScreen {
public:
    // The screen of display, or none (and why not).
    static std::unique_ptr<XScreen> Open(const std::string& display, std::string& why);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The largest top-level window shown now, if any.
    std::optional<ScreenRect> ShownWindow();
    // `rows` rows of the area, evenly spaced from its top, each whole, as
    // 0x00RRGGBB values one row after the other (empty when the screen
    // would not give them).
    std::vector<std::uint32_t> Rows(const ScreenRect& area, int rows);
    void MovePointer(int x, int y);
    void Click(int x, int y);

private:
    struct Connection;
    explicit XScreen(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_connection;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace bench
