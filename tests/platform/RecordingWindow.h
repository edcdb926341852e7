#pragma once
// A game window that records what the graphics layer tells it.

#include <utility>
#include <vector>

#include "platform/Surface.h"
#include "platform/Window.h"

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
    void Present(const platform::Surface& frame) override
    {
        std::vector<std::uint32_t> scratch;
        const platform::XrgbView view = frame.AsXrgb(scratch);
        PresentPixels(view.pixels, view.width, view.height, view.pitchPixels);
    }
    void PresentPixels(const std::uint32_t* xrgb, int width, int height, int pitchPixels) override
    {
        m_lastFrame.assign(static_cast<std::size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m_lastFrame[static_cast<std::size_t>(y * width + x)] =
                    xrgb[static_cast<std::size_t>(y * pitchPixels + x)];
        m_nFrameWidth = width;
        ++m_nFramesPresented;
    }
    platform::WindowProcedure SetWindowProcedure(platform::WindowProcedure procedure) override
    {
        return std::exchange(m_procedure, procedure);
    }
    std::int32_t CallWindowProcedure(platform::WindowProcedure, const platform::WindowMessage&) override { return 0; }
    void ShowSystemCursor(bool) override {}

    std::uint32_t FramePixel(int x, int y) const { return m_lastFrame[static_cast<std::size_t>(y * m_nFrameWidth + x)]; }

    bool m_bFullScreen = false;
    int m_nFullScreenChanges = 0;
    int m_nFramesPresented = 0;
    int m_nFrameWidth = 0;
    std::vector<std::uint32_t> m_lastFrame;
    platform::WindowProcedure m_procedure = nullptr;
};

}  // namespace testwindow
