/*
 * Keeps a screenless window's state. Frames given to Present are held by shared pointer and
 * counted in pixels. Injected mouse, key and close events go to the event handler when one is set,
 * and activation goes through the installed window procedure. SetWindowProcedure swaps procedures
 * and can be made to throw once.
 */
#include "platform/headless/HeadlessWindow.h"

#include <stdexcept>

#include "platform/graphics/ChangedArea.h"
#include "platform/graphics/Surface.h"

namespace platform {

void HeadlessWindow::Load()
{
    if (m_handler)
        m_handler->OnLoad();
}

void HeadlessWindow::Present(std::shared_ptr<const Surface> frame, std::span<const SurfaceRect> changed)
{
    if (!frame)
        return;
    const SurfaceRect picture{0, 0, kPictureWidth, kPictureHeight};
    std::int64_t pixels = 0;
    // A surface other than the one held counts as a whole new picture. The same surface counts
    // only its changed rects clipped to the picture, so a rect 10 wide and 4 high inside it adds
    // 40, and an empty span adds nothing.
    if (frame != m_frame) {
        pixels = std::int64_t{kPictureWidth} * kPictureHeight;
    } else {
        for (const SurfaceRect& rect : changed) {
            const SurfaceRect shown = Intersection(rect, picture);
            pixels += std::int64_t{shown.Width()} * shown.Height();
        }
    }
    m_frame = std::move(frame);
    m_presentedPixels += pixels;
    ++m_presentCount;
}

FrameBuffer HeadlessWindow::LastFrame() const { return m_frame ? FrameBuffer(*m_frame) : FrameBuffer(); }

void HeadlessWindow::CopyLastFrame(FrameBuffer& into) const
{
    if (m_frame)
        into.CopyFrom(*m_frame);
    else
        into.Clear();
}

WindowProcedure HeadlessWindow::SetWindowProcedure(WindowProcedure procedure)
{
    if (m_failNextInstall) {
        // The flag is spent before throwing, so only the next install fails and the procedure in
        // place stays as it was.
        m_failNextInstall = false;
        throw std::runtime_error("the window procedure could not be installed");
    }
    WindowProcedure previous = m_procedure;
    // Null installs the default, so m_procedure is never null. The previous procedure is answered
    // so the caller can chain to it or put it back.
    m_procedure = procedure ? procedure : DefaultWindowProcedure;
    return previous;
}

std::int32_t HeadlessWindow::CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message)
{
    return (procedure ? procedure : DefaultWindowProcedure)(this, message);
}

void HeadlessWindow::MouseDown(MouseButton button, float x, float y)
{
    if (m_handler)
        m_handler->OnMouseDown(button, x, y);
}

void HeadlessWindow::MouseMove(float x, float y)
{
    if (m_handler)
        m_handler->OnMouseMove(x, y);
}

void HeadlessWindow::KeyPress(std::int16_t characterCode)
{
    if (m_handler)
        m_handler->OnKeyPress(characterCode);
}

void HeadlessWindow::Close()
{
    if (m_handler)
        m_handler->OnUnload();
}

std::int32_t HeadlessWindow::Activate(bool active)
{
    WindowMessage message;
    message.kind = WindowMessage::Kind::ActivateApp;
    // wParam carries 1 for active and 0 for inactive.
    message.wParam = active ? 1 : 0;
    return CallWindowProcedure(m_procedure, message);
}

}  // namespace platform
