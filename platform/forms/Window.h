#pragma once
// The game window: borderless, not in the task bar, centred, showing the
// 800 by 600 picture: whole in full screen; in window mode from its top
// left, unscaled, in a client area of 760 by 600 (the right 40 columns lie
// outside). Its events reach a handler; the activation of the
// application reaches the window procedure, which the engine may replace.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class Surface;
struct SurfaceRect;

enum class MouseButton { Left, Right, Middle };

// What the window procedure receives. The game only looks at ActivateApp.
struct WindowMessage {
    enum class Kind { ActivateApp, Other };
    Kind kind = Kind::Other;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
};

class GameWindow;
using WindowProcedure = std::int32_t (*)(GameWindow* window, const WindowMessage& message);

// The five handlers of the game window (load, unload, key press, mouse down,
// mouse move). Coordinates are picture pixels, possibly with fractions.
class WindowEventHandler {
public:
    // The character code OnKeyPress gets for the Escape key.
    static constexpr std::int16_t kEscapeKey = 27;

    virtual ~WindowEventHandler() = default;
    virtual void OnLoad() = 0;
    virtual void OnUnload() = 0;
    virtual void OnKeyPress(std::int16_t characterCode) = 0;
    virtual void OnMouseDown(MouseButton button, float x, float y) = 0;
    virtual void OnMouseMove(float x, float y) = 0;
};

class GameWindow {
public:
    static constexpr int kPictureWidth = 800;
    static constexpr int kPictureHeight = 600;

    virtual ~GameWindow() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetEventHandler(WindowEventHandler* handler) = 0;
    // Runs the load handler (the whole start-up) while the window is hidden.
    virtual void Load() = 0;
    // A window shown under the pointer, or one the pointer comes into,
    // tells its handler a move to where the pointer is, where the platform
    // has a pointer to tell of (the headless window has none).
    virtual void Show() = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Shows a finished frame, in any surface format, and keeps it: the window
    // reads the surface itself whenever it repaints (from the event loop,
    // never during a call into the game), until the next Present. changed
    // lists the parts that differ from the frame shown before; a frame that
    // is another surface than the one shown counts as changed all over. The
    // picture is the frame's top left 800 by 600, black where it falls short.
    virtual void Present(std::shared_ptr<const Surface> frame, std::span<const SurfaceRect> changed) = 0;
    // Replaces the window procedure; answers the previous one. Throws when
    // the procedure cannot be installed.
    virtual WindowProcedure SetWindowProcedure(WindowProcedure procedure) = 0;
    // Calls a window procedure as the platform would (CallWindowProc).
    virtual std::int32_t CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
};

// The procedure a window has before the engine replaces it: answers 0.
std::int32_t DefaultWindowProcedure(GameWindow* window, const WindowMessage& message);

// The one game window of the running backend.
GameWindow& GetGameWindow();
void SetGameWindow(GameWindow* window);

}  // namespace platform
