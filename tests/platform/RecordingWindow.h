#pragma once
// A game window that records what the graphics layer tells it.

#include <utility>
#include <vector>

#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/Surface.h"
#include "platform/forms/Window.h"

namespace testwindow {

class RecordingWindow : public platform::GameWindow {
public:
    void SetCaption(const std::string&) override {}
    void SetEventHandler(platform::WindowEventHandler*) override {}
    void Load() override {}
    void Show() override {}
    void SetFullScreen(bool fullScreen) override
    {
        m_bFullScreen = fullScreen;
        ++m_nFullScreenChanges;
    }
    // Keeps a copy of each frame as it was presented, and what changed.
    void Present(std::shared_ptr<const platform::Surface> frame,
                 std::span<const platform::SurfaceRect> changed) override
    {
        m_lastFrame = platform::FrameBuffer(*frame);
        m_lastChanged.assign(changed.begin(), changed.end());
        m_bSameSurface = frame == m_shown;
        m_shown = std::move(frame);
        ++m_nFramesPresented;
    }
    platform::WindowProcedure SetWindowProcedure(platform::WindowProcedure procedure) override
    {
        return std::exchange(m_procedure, procedure);
    }
    std::int32_t CallWindowProcedure(platform::WindowProcedure, const platform::WindowMessage&) override { return 0; }
    void ShowSystemCursor(bool) override {}

    std::uint32_t FramePixel(int x, int y) const { return m_lastFrame.At(x, y); }

    bool m_bFullScreen = false;
    int m_nFullScreenChanges = 0;
    int m_nFramesPresented = 0;
    platform::FrameBuffer m_lastFrame;
    std::vector<platform::SurfaceRect> m_lastChanged;
    // Whether the last frame was the surface presented before it.
    bool m_bSameSurface = false;
    std::shared_ptr<const platform::Surface> m_shown;
    platform::WindowProcedure m_procedure = nullptr;
};

}  // namespace testwindow
