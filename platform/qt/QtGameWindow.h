#pragma once
// The game window on Qt: frameless, kept out of the task bar, centred when
// first shown, showing the whole 800 by 600 picture (scaled with its aspect
// ratio in full screen; the display mode is never changed).

#include <QImage>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/Window.h"

namespace platform {

class QtGameWindow final : public QWidget, public GameWindow {
public:
    QtGameWindow();

    void SetCaption(const std::string& caption) override;
    void SetEventHandler(WindowEventHandler* handler) override { m_handler = handler; }
    void Load() override;
    void Show() override;
    void SetFullScreen(bool fullScreen) override;
    void Present(const Surface& frame) override;
    void PresentPixels(const std::uint32_t* xrgb, int width, int height, int pitchPixels) override;
    WindowProcedure SetWindowProcedure(WindowProcedure procedure) override;
    std::int32_t CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message) override;
    void ShowSystemCursor(bool show) override;

    // Sends ActivateApp through the installed procedure when the state moved.
    void ApplicationActivated(bool active);
    const FrameBuffer& ShownFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CentreOnScreen();
    const QScreen* ScreenOfWindow() const;

    WindowEventHandler* m_handler = nullptr;
    WindowProcedure m_procedure = DefaultWindowProcedure;
    bool m_fullScreen = false;
    bool m_shownOnce = false;
    // Start-up leaves the application active, so only a change is sent.
    bool m_active = true;
    FrameBuffer m_frame;
    // A 16-bit frame as xrgb rows, kept so that no frame allocates it anew.
    std::vector<std::uint32_t> m_xrgbScratch;
    QImage m_image;
};

}  // namespace platform
