#pragma once
// The game window on Qt: frameless, kept out of the task bar, centred when
// first shown. Out of full screen its client area is 760 by 600 and shows
// the 800 by 600 picture unscaled from its top left, less its right 40
// columns; in full screen the whole picture, as large as fits with its
// aspect ratio kept (the display mode is never changed).
//
// A presented frame reaches the window's backing store in one copy: a 32-bit
// frame is painted from the frame's own pixels when the backing store takes
// them as they are; a 16-bit frame (or one for another backing store) is
// converted once, only where it changed, into the window's own picture. Only
// the changed parts are repainted. In full screen the graphics processor
// scales the picture when there is one (QtGlPicture.h); otherwise the
// processor does, smoothly, again only where the picture changed.

#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/PictureFit.h"
#include "platform/graphics/Surface.h"
#include "platform/forms/Window.h"

namespace platform {

class QtGlPicture;

class QtGameWindow final : public QWidget, public GameWindow {
public:
    QtGameWindow();

    void SetCaption(const std::string& caption) override;
    void SetEventHandler(WindowEventHandler* handler) override { m_handler = handler; }
    void Load() override;
    void Show() override;
    void SetFullScreen(bool fullScreen) override;
    void Present(std::shared_ptr<const Surface> frame, std::span<const SurfaceRect> changed) override;
    WindowProcedure SetWindowProcedure(WindowProcedure procedure) override;
    std::int32_t CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message) override;
    void ShowSystemCursor(bool show) override;

    // Sends ActivateApp through the installed procedure when the state moved.
    void ApplicationActivated(bool active);
    // A copy of the picture presented last (black before the first frame).
    FrameBuffer ShownFrame() const;
    // The picture pixels the presents asked to repaint, all told.
    std::int64_t PresentedPixels() const { return m_presentedPixels; }
    // Whether the graphics processor scales the picture now.
    bool ScalesOnGraphicsProcessor() const { return m_gl != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentreOnScreen();
    const QScreen* ScreenOfWindow() const;
    // Where the picture lies in the window.
    PictureRect Picture() const;
    // Whether the backing store takes 0x00RRGGBB rows as they are.
    bool StoreTakesFramePixels() const;
    // Makes the picture painted from the frame show the changed parts.
    void TakeFrame(std::span<const SurfaceRect> changed, bool wholeFrame);
    // The window pixels that show a rectangle of the picture, with the margin
    // smooth scaling reaches.
    QRect WindowRectOf(const SurfaceRect& rect) const;
    const QImage& ShownPicture() const { return m_bPaintsFramePixels ? m_frameView : m_picture; }
    // Hands scaling to the graphics processor, where there is one, or back.
    void ScaleOnGraphicsProcessor(bool scale);

    WindowEventHandler* m_handler = nullptr;
    WindowProcedure m_procedure = DefaultWindowProcedure;
    bool m_fullScreen = false;
    bool m_shownOnce = false;
    // Start-up leaves the application active, so only a change is sent.
    bool m_active = true;
    std::shared_ptr<const Surface> m_frame;
    // The frame's own pixels as an image (no copy), when it is painted from them.
    QImage m_frameView;
    bool m_bPaintsFramePixels = false;
    // Otherwise the window's own picture, opaque 0xFFRRGGBB.
    QImage m_picture;
    std::int64_t m_presentedPixels = 0;
    QtGlPicture* m_gl = nullptr;  // a child widget, while it scales
};

}  // namespace platform
