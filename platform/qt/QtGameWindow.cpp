#include "platform/qt/QtGameWindow.h"

#include <vector>

#include "platform/Surface.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/PictureFit.h"
#include "platform/qt/QtConversions.h"

namespace platform {

namespace {

using qtconvert::ButtonOf;

constexpr std::int16_t kEscape = 27;

}  // namespace

QtGameWindow::QtGameWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool),
      m_image(kPictureWidth, kPictureHeight, QImage::Format_RGB32)
{
    m_image.fill(Qt::black);
    setFixedSize(kPictureWidth, kPictureHeight);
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
        showFullScreen();
    } else {
        if (!m_shownOnce)
            CentreOnScreen();
        show();
    }
    m_shownOnce = true;
    raise();
    activateWindow();
}

void QtGameWindow::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void QtGameWindow::SetFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    if (fullScreen) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(kPictureWidth, kPictureHeight);
    }
    if (isVisible())
        Show();
}

void QtGameWindow::Present(const Surface& frame)
{
    const XrgbView view = frame.AsXrgb(m_xrgbScratch);
    PresentPixels(view.pixels, view.width, view.height, view.pitchPixels);
}

void QtGameWindow::PresentPixels(const std::uint32_t* xrgb, int width, int height, int pitchPixels)
{
    m_frame.CopyFrom(xrgb, width, height, pitchPixels);
    const auto& pixels = m_frame.Pixels();
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(m_image.scanLine(y));
        const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(y) * kPictureWidth;
        for (int x = 0; x < kPictureWidth; ++x)
            row[x] = 0xFF000000u | source[x];
    }
    update();
}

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

void QtGameWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const PictureRect picture = FitPicture(width(), height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.width != kPictureWidth);
    painter.drawImage(QRectF(picture.x, picture.y, picture.width, picture.height), m_image);
}

void QtGameWindow::mousePressEvent(QMouseEvent* event)
{
    if (!m_handler)
        return;
    const PicturePoint point = WindowToPicture(FitPicture(width(), height()), static_cast<float>(event->position().x()),
                                               static_cast<float>(event->position().y()));
    m_handler->OnMouseDown(ButtonOf(event->button()), point.x, point.y);
}

void QtGameWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_handler)
        return;
    const PicturePoint point = WindowToPicture(FitPicture(width(), height()), static_cast<float>(event->position().x()),
                                               static_cast<float>(event->position().y()));
    m_handler->OnMouseMove(point.x, point.y);
}

void QtGameWindow::keyPressEvent(QKeyEvent* event)
{
    if (!m_handler)
        return;
    if (event->key() == Qt::Key_Escape) {
        m_handler->OnKeyPress(kEscape);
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
