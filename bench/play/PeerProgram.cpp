// tumblewick-peer: the least a Qt program does for the two steps where a
// player waits for the game: its first window shown, and Play.
//
//   tumblewick-peer PICTURE WIDTH HEIGHT [--click-after MS]
//
// Shows a window of WIDTH by HEIGHT holding the top left of PICTURE (a Qt
// widgets program showing one picture of the launcher's size), in the middle
// of the screen. A click on it hides it and opens a frameless full-screen
// window that paints PICTURE, read from its file at the click, scaled
// smoothly to the screen's height with its aspect ratio kept, black beside
// it: what the game's Play shows of its 800 by 600 picture.
//
// Prints "launcher_shown_ns=N", the steady clock's time when the first
// window's first paint was done, and "play_ms=X", from the click to the
// full-screen window's first paint done. With --click-after it clicks itself
// MS milliseconds after its window was painted and ends after that paint;
// otherwise it waits for a click and runs until it is ended.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Runs done once, after the first paint of the widget it watches has reached
// the screen: the paint and its flush are one pass of the event loop, and a
// zero timer started in it fires after.
void AfterPaintOnce(bool& done, const std::function<void()>& then)
{
    if (done)
        return;
    done = true;
    QTimer::singleShot(0, then);
}

class GameWindow final : public QWidget {
public:
    GameWindow(QString picture, Clock::time_point clicked, bool endAfterPaint)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          m_picture(QImage(picture)),
          m_clicked(clicked),
          m_endAfterPaint(endAfterPaint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_picture.isNull()) {
            const QSize size = m_picture.size().scaled(this->size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(rect().center());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, m_picture);
        }
        AfterPaintOnce(m_painted, [this] {
            std::printf("play_ms=%.2f\n", std::chrono::duration<double, std::milli>(Clock::now() - m_clicked).count());
            std::fflush(stdout);
            if (m_endAfterPaint)
                QApplication::exit(0);
        });
    }

private:
    QImage m_picture;
    Clock::time_point m_clicked;
    bool m_endAfterPaint;
    bool m_painted = false;
};

class LauncherWindow final : public QLabel {
public:
    LauncherWindow(QString picture, int width, int height, int clickAfterMs)
        : m_picturePath(std::move(picture)), m_clickAfterMs(clickAfterMs)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setPixmap(QPixmap::fromImage(QImage(m_picturePath).copy(0, 0, width, height)));
        setFixedSize(width, height);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(0, 0), QSize(width, height));
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }

    void Click()
    {
        if (m_game)
            return;
        const Clock::time_point clicked = Clock::now();
        hide();
        m_game = std::make_unique<GameWindow>(m_picturePath, clicked, m_clickAfterMs > 0);
        // The whole screen asked for too, for a desktop without a window
        // manager to make the window full screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_game->setGeometry(screen->geometry());
        m_game->showFullScreen();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        AfterPaintOnce(m_painted, [this] {
            const auto now = Clock::now().time_since_epoch();
            std::printf("launcher_shown_ns=%lld\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            if (m_clickAfterMs > 0)
                QTimer::singleShot(m_clickAfterMs, [this] { Click(); });
        });
    }
    void mouseReleaseEvent(QMouseEvent*) override { Click(); }

private:
    QString m_picturePath;
    int m_clickAfterMs;
    bool m_painted = false;
    std::unique_ptr<GameWindow> m_game;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool selfClick = argc == 6 && std::string(argv[4]) == "--click-after";
    if (argc != 4 && !selfClick) {
        std::fprintf(stderr, "usage: tumblewick-peer PICTURE WIDTH HEIGHT [--click-after MS]\n");
        return 2;
    }
    LauncherWindow launcher(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                            selfClick ? std::max(1, std::atoi(argv[5])) : 0);
    launcher.show();
    return QApplication::exec();
}
