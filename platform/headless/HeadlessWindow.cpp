#include "platform/headless/HeadlessWindow.h"

#include <stdexcept>
#include <vector>

#include "platform/Surface.h"

namespace platform {

void HeadlessWindow::Load()
{
    if (m_handler)
        m_handler->OnLoad();
}

void HeadlessWindow::Present(const Surface& frame)
{
    const XrgbView view = frame.AsXrgb(m_xrgbScratch);
    PresentPixels(view.pixels, view.width, view.height, view.pitchPixels);
}

void HeadlessWindow::PresentPixels(const std::uint32_t* xrgb, int width, int height, int pitchPixels)
{
    m_frame.CopyFrom(xrgb, width, height, pitchPixels);
    ++m_presentCount;
}

WindowProcedure HeadlessWindow::SetWindowProcedure(WindowProcedure procedure)
{
    if (m_failNextInstall) {
        m_failNextInstall = false;
        throw std::runtime_error("the window procedure could not be installed");
    }
    WindowProcedure previous = m_procedure;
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
    message.wParam = active ? 1 : 0;
    return CallWindowProcedure(m_procedure, message);
}

}  // namespace platform
