#pragma once
// The game window on Qt: frameless, kept out of the task bar, centred when
// first shown. Out of full screen its client area is 760 by 600 and shows
// the 800 by 600 picture unscaled from its top left, less its right 40
// columns; in full screen the whole picture, as large as fits with its
// aspect ratio kept (the display mode is never changed).
//
// A presented frame reaches the window's backing store in one copy: a 32-bit
// frame is painted from the frame's own pixels when the backing store takes
// them as they are (an opaque 32-bit store, with or without an alpha byte it
// does not show); a 16-bit frame (or one for another backing store) is
// converted once, only where it changed, into the window's own picture. Only
// the changed parts are repainted, each as a plain copy of rows. In full
// screen the graphics processor scales the picture when there is one
// (QtGlPicture.h); otherwise SmoothScaler does, on this thread, again only
// where the picture changed, into a picture of the window's size.

#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/PictureFit.h"
#include "platform/graphics/SmoothScale.h"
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
    // Whether the picture is painted from the presented frame's own pixels
    // (no copy of them is kept).
    bool PaintsFramePixels() const { return m_bPaintsFramePixels; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentreOnScreen();
    // A window shown under the pointer hears the pointer come in, as a move
    // to where it is, so that the game's cursor is drawn at the hand from
    // the first frame.
    void TellPointerIfOver();
    // A move of the pointer to a point of the window, to the handler.
    void TellPointerAt(const QPointF& at);
    const QScreen* ScreenOfWindow() const;
    // Where the picture lies in the window.
    PictureRect Picture() const;
    // Whether the backing store takes 0x00RRGGBB rows as they are.
    bool StoreTakesFramePixels() const;
    // Whether the processor scales the picture to the window.
    bool ScalesOnProcessor() const;
    // Makes the picture painted from the frame show the changed parts.
    void TakeFrame(std::span<const SurfaceRect> changed, bool wholeFrame);
    // Brings the scaled picture up to date where rect of the picture changed
    // and answers the window pixels that show it (scaled or not).
    QRect ShowChangedPart(const SurfaceRect& rect);
    // A scaled picture of the picture rectangle's size, scaled whole.
    void RescaleWhole();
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
    // In full screen without a graphics processor: the picture scaled to the
    // picture rectangle, and what scales it.
    std::optional<SmoothScaler> m_scaler;
    QImage m_scaled;
    std::int64_t m_presentedPixels = 0;
    QtGlPicture* m_gl = nullptr;  // a child widget, while it scales
};

}  // namespace platform
