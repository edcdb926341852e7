#pragma once
// A game window with no screen: it keeps its state and the last frame it
// was given (the surface itself, copied only when asked for), and passes
// injected events to the handler and the window procedure.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/FrameBuffer.h"
#include "platform/forms/Window.h"

namespace platform {

class HeadlessWindow final : public GameWindow {
public:
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    void SetEventHandler(WindowEventHandler* handler) override { m_handler = handler; }
    void Load() override;
    void Show() override { m_visible = true; }
    void SetFullScreen(bool fullScreen) override { m_fullScreen = fullScreen; }
    void Present(std::shared_ptr<const Surface> frame, std::span<const SurfaceRect> changed) override;
    WindowProcedure SetWindowProcedure(WindowProcedure procedure) override;
    std::int32_t CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message) override;
    void ShowSystemCursor(bool show) override { m_cursorShown = show; }

    // Events as the platform would deliver them.
    void MouseDown(MouseButton button, float x, float y);
    void MouseMove(float x, float y);
    void KeyPress(std::int16_t characterCode);
    void Close();
    // ActivateApp through the installed procedure; answers its result.
    std::int32_t Activate(bool active);

    // Makes the next SetWindowProcedure throw, as when hooking fails.
    void FailNextProcedureInstall() { m_failNextInstall = true; }

    const std::string& Caption() const { return m_caption; }
    bool IsVisible() const { return m_visible; }
    bool IsSystemCursorShown() const { return m_cursorShown; }
    int PresentCount() const { return m_presentCount; }
    // The pixels the presents sent on: their changed parts, or whole frames.
    std::int64_t PresentedPixels() const { return m_presentedPixels; }
    // A copy of the picture shown (black before the first frame).
    FrameBuffer LastFrame() const;
    // The same in a frame buffer kept by the caller, without taking room.
    void CopyLastFrame(FrameBuffer& into) const;

private:
    WindowEventHandler* m_handler = nullptr;
    WindowProcedure m_procedure = DefaultWindowProcedure;
    std::string m_caption;
    bool m_visible = false;
    bool m_fullScreen = false;
    bool m_cursorShown = true;
    bool m_failNextInstall = false;
    int m_presentCount = 0;
    std::int64_t m_presentedPixels = 0;
    std::shared_ptr<const Surface> m_frame;
};

}  // namespace platform
