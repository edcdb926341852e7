#include "platform/qt/QtGameWindow.h"

#include <algorithm>

#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/graphics/ChangedArea.h"
#include "platform/graphics/PictureFit.h"
#include "platform/graphics/PixelRows.h"
#include "platform/qt/QtConversions.h"
#ifdef TW_WITH_GL_PICTURE
#include "platform/qt/QtGlPicture.h"
#endif

namespace platform {

namespace {

using qtconvert::ButtonOf;

// Out of full screen the window's client area is 760 by 600: the picture
// lies at its top left, unscaled, and its right 40 columns fall outside.
constexpr int kWindowWidth = 760;
constexpr int kWindowHeight = GameWindow::kPictureHeight;

}  // namespace

QtGameWindow::QtGameWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32)
{
    m_picture.fill(Qt::black);
    setFixedSize(kWindowWidth, kWindowHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtGameWindow::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void QtGameWindow::Load()
{
    if (m_handler)
        m_handler->OnLoad();
}

void QtGameWindow::Show()
{
    if (m_fullScreen) {
        // The whole screen is asked for as well, so that a window manager
        // that leaves a frameless tool window out of full screen still gets
        // one covering the screen.
        if (const QScreen* screen = ScreenOfWindow())
            setGeometry(screen->geometry());
        showFullScreen();
    } else {
        if (!m_shownOnce || isFullScreen())
            CentreOnScreen();
        showNormal();
    }
    m_shownOnce = true;
    raise();
    activateWindow();
    TellPointerIfOver();
}

void QtGameWindow::TellPointerIfOver()
{
    // The offscreen platform has no pointer of its own to follow.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (rect().contains(at))
        TellPointerAt(QPointF(at));
}

void QtGameWindow::TellPointerAt(const QPointF& at)
{
    if (!m_handler)
        return;
    const PicturePoint point = WindowToPicture(Picture(), static_cast<float>(at.x()), static_cast<float>(at.y()));
    m_handler->OnMouseMove(point.x, point.y);
}

const QScreen* QtGameWindow::ScreenOfWindow() const
{
    const QScreen* own = screen();
    return own ? own : QGuiApplication::primaryScreen();
}

void QtGameWindow::CentreOnScreen()
{
    const QScreen* screen = ScreenOfWindow();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), QSize(kWindowWidth, kWindowHeight));
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void QtGameWindow::SetFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    ScaleOnGraphicsProcessor(fullScreen);
    if (fullScreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(kWindowWidth, kWindowHeight);
    }
    if (isVisible())
        Show();
}

void QtGameWindow::ScaleOnGraphicsProcessor(bool scale)
{
#ifdef TW_WITH_GL_PICTURE
    if (scale && !m_gl && QtGlPicture::Available()) {
        m_gl = new QtGlPicture(this);
        m_gl->setGeometry(rect());
        m_gl->show();
        m_scaler.reset();
        m_scaled = QImage();
        if (m_frame) {
            const QImage& shown = ShownPicture();
            const SurfaceRect whole{0, 0, kPictureWidth, kPictureHeight};
            m_gl->ShowPicture(shown.constBits(), static_cast<int>(shown.bytesPerLine()), {&whole, 1});
        }
    } else if (!scale && m_gl) {
        delete m_gl;
        m_gl = nullptr;
        RescaleWhole();
        update();
    }
#else
    (void)scale;
#endif
}

PictureRect QtGameWindow::Picture() const
{
    if (!m_fullScreen)
        return {0, 0, kPictureWidth, kPictureHeight};
    return FitPicture(width(), height());
}

void QtGameWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_gl)
        m_gl->setGeometry(rect());
    RescaleWhole();
}

bool QtGameWindow::ScalesOnProcessor() const
{
    const PictureRect fit = Picture();
    return !m_gl && (fit.width != kPictureWidth || fit.height != kPictureHeight);
}

void QtGameWindow::RescaleWhole()
{
    // Before the first frame there is nothing to scale: the window is black.
    if (!ScalesOnProcessor() || !m_frame) {
        m_scaler.reset();
        m_scaled = QImage();
        return;
    }
    const PictureRect fit = Picture();
    if (!m_scaler || m_scaler->ToWidth() != fit.width || m_scaler->ToHeight() != fit.height) {
        m_scaler.emplace(kPictureWidth, kPictureHeight, fit.width, fit.height);
        m_scaled = QImage(fit.width, fit.height, QImage::Format_RGB32);
    }
    const QImage& shown = ShownPicture();
    m_scaler->Scale(shown.constBits(), static_cast<int>(shown.bytesPerLine()), m_scaled.bits(),
                    static_cast<int>(m_scaled.bytesPerLine()), {0, 0, fit.width, fit.height});
}

void QtGameWindow::Present(std::shared_ptr<const Surface> frame, std::span<const SurfaceRect> changed)
{
    if (!frame || frame->IsEmpty())
        return;
    // The texture and the scaler take the frame's rows as they are, whatever
    // the store.
    const bool paintsFramePixels = frame->Format() == PixelFormat::Xrgb8888 && frame->Width() == kPictureWidth &&
                                   frame->Height() == kPictureHeight &&
                                   (m_gl || ScalesOnProcessor() || StoreTakesFramePixels());
    const bool wholeFrame = frame != m_frame || paintsFramePixels != m_bPaintsFramePixels;
    m_frame = std::move(frame);
    m_bPaintsFramePixels = paintsFramePixels;

    const SurfaceRect picture{0, 0, kPictureWidth, kPictureHeight};
    ChangedArea shown;
    if (wholeFrame) {
        shown.Add(picture);
    } else {
        for (const SurfaceRect& rect : changed)
            shown.Add(Intersection(rect, picture));
    }
    TakeFrame(shown.Rects(), wholeFrame);
    for (const SurfaceRect& rect : shown.Rects())
        m_presentedPixels += std::int64_t{rect.Width()} * rect.Height();
#ifdef TW_WITH_GL_PICTURE
    if (m_gl) {
        const QImage& rows = ShownPicture();
        m_gl->ShowPicture(rows.constBits(), static_cast<int>(rows.bytesPerLine()), shown.Rects());
        return;
    }
#endif
    for (const SurfaceRect& rect : shown.Rects())
        update(ShowChangedPart(rect));
}

bool QtGameWindow::StoreTakesFramePixels() const
{
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    // An opaque 32-bit store copies the rows as they are. X11 keeps an
    // opaque window's store with an alpha byte, which it never shows; a
    // window with a transparent background would take the frame's clear top
    // byte for transparency.
    switch (static_cast<const QImage*>(device)->format()) {
    case QImage::Format_RGB32:
        return true;
    case QImage::Format_ARGB32_Premultiplied:
        return !testAttribute(Qt::WA_TranslucentBackground) && windowHandle() && !windowHandle()->format().hasAlpha();
    default:
        return false;
    }
}

void QtGameWindow::TakeFrame(std::span<const SurfaceRect> changed, bool wholeFrame)
{
    if (m_bPaintsFramePixels) {
        if (wholeFrame)
            m_frameView =
                QImage(m_frame->Row(0), kPictureWidth, kPictureHeight, m_frame->PitchBytes(), QImage::Format_RGB32);
        return;
    }
    m_frameView = QImage();
    const SurfaceRect covered{0, 0, std::min(m_frame->Width(), kPictureWidth),
                              std::min(m_frame->Height(), kPictureHeight)};
    if (wholeFrame && (covered.Width() < kPictureWidth || covered.Height() < kPictureHeight))
        m_picture.fill(Qt::black);
    const int bytes = BytesPerPixel(m_frame->Format());
    for (const SurfaceRect& rect : changed) {
        const SurfaceRect part = Intersection(rect, covered);
        for (int y = part.top; y < part.bottom; ++y)
            RowToXrgb(m_frame->Format(), m_frame->Row(y) + static_cast<std::size_t>(part.left) * bytes,
                      reinterpret_cast<std::uint32_t*>(m_picture.scanLine(y)) + part.left, part.Width(),
                      TopByte::Opaque);
    }
}

QRect QtGameWindow::ShowChangedPart(const SurfaceRect& rect)
{
    const PictureRect fit = Picture();
    if (!ScalesOnProcessor())
        return QRect(fit.x + rect.left, fit.y + rect.top, rect.Width(), rect.Height());
    if (!m_scaler || m_scaler->ToWidth() != fit.width || m_scaler->ToHeight() != fit.height) {
        RescaleWhole();
        return QRect(fit.x, fit.y, fit.width, fit.height);
    }
    const SurfaceRect reach = m_scaler->Reach(rect);
    const QImage& shown = ShownPicture();
    m_scaler->Scale(shown.constBits(), static_cast<int>(shown.bytesPerLine()), m_scaled.bits(),
                    static_cast<int>(m_scaled.bytesPerLine()), reach);
    return QRect(fit.x + reach.left, fit.y + reach.top, reach.Width(), reach.Height());
}

FrameBuffer QtGameWindow::ShownFrame() const { return m_frame ? FrameBuffer(*m_frame) : FrameBuffer(); }

WindowProcedure QtGameWindow::SetWindowProcedure(WindowProcedure procedure)
{
    WindowProcedure previous = m_procedure;
    m_procedure = procedure ? procedure : DefaultWindowProcedure;
    return previous;
}

std::int32_t QtGameWindow::CallWindowProcedure(WindowProcedure procedure, const WindowMessage& message)
{
    return (procedure ? procedure : DefaultWindowProcedure)(this, message);
}

void QtGameWindow::ShowSystemCursor(bool show)
{
    if (show)
        unsetCursor();
    else
        setCursor(Qt::BlankCursor);
}

void QtGameWindow::ApplicationActivated(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    WindowMessage message;
    message.kind = WindowMessage::Kind::ActivateApp;
    message.wParam = active ? 1 : 0;
    CallWindowProcedure(m_procedure, message);
}

void QtGameWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Shown before its first frame (the game's start shows the window, the
    // first draw tick presents): black, each pixel of the store written once.
    if (!m_frame) {
        for (const QRect& part : event->region())
            painter.fillRect(part, Qt::black);
        return;
    }
    if (ScalesOnProcessor() && (!m_scaler || m_scaled.size() != QSize(Picture().width, Picture().height)))
        RescaleWhole();
    const PictureRect fit = Picture();
    const QRect picture(fit.x, fit.y, fit.width, fit.height);
    const QImage& shown = ScalesOnProcessor() ? m_scaled : ShownPicture();
    // Each part is painted under a clip of its own rectangle: Qt then copies
    // the rows as they are, where a clip of several rectangles would take its
    // general path, which hands the rows to its pool of threads.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        // Only the bars beside the picture are filled; the picture covers the rest.
        for (const QRect& bar : QRegion(part).subtracted(picture))
            painter.fillRect(bar, Qt::black);
        painter.drawImage(picture.topLeft(), shown);
    }
}

void QtGameWindow::mousePressEvent(QMouseEvent* event)
{
    if (!m_handler)
        return;
    const PicturePoint point = WindowToPicture(Picture(), static_cast<float>(event->position().x()),
                                               static_cast<float>(event->position().y()));
    m_handler->OnMouseDown(ButtonOf(event->button()), point.x, point.y);
}

void QtGameWindow::mouseMoveEvent(QMouseEvent* event) { TellPointerAt(event->position()); }

// The window system tells of a window that comes up under a pointer that
// does not move by this alone: without it the game's cursor would wait in
// its corner for the first move.
void QtGameWindow::enterEvent(QEnterEvent* event) { TellPointerAt(event->position()); }

void QtGameWindow::keyPressEvent(QKeyEvent* event)
{
    if (!m_handler)
        return;
    if (event->key() == Qt::Key_Escape) {
        m_handler->OnKeyPress(WindowEventHandler::kEscapeKey);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() > 0xFF)
        return;
    m_handler->OnKeyPress(static_cast<std::int16_t>(text.at(0).unicode()));
}

void QtGameWindow::closeEvent(QCloseEvent* event)
{
    // The unload handler ends the program itself; the window stays until then.
    if (m_handler) {
        event->ignore();
        m_handler->OnUnload();
    } else {
        event->accept();
    }
}

}  // namespace platform
