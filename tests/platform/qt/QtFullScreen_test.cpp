// The game window in full screen on the offscreen platform: it covers the
// screen, shows the picture as large as fits with black bars beside it, and
// maps the mouse back into picture pixels. ctest runs these tests once more on
// screens of other sizes (tests/fixtures/screens).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/graphics/PictureFit.h"
#include "platform/graphics/Surface.h"
#include "platform/forms/Window.h"
#include "platform/qt/QtGameWindow.h"
#include "platform/qt/QtPlatform.h"
#ifdef TW_WITH_GL_PICTURE
#include "platform/qt/QtGlPicture.h"
#endif

namespace platform {
namespace {

struct SeenMouse {
    std::optional<PicturePoint> moved;
    std::optional<PicturePoint> pressed;
};

class MouseHandler final : public WindowEventHandler {
public:
    explicit MouseHandler(SeenMouse& seen) : m_seen(seen) {}
    void OnLoad() override {}
    void OnUnload() override {}
    void OnKeyPress(std::int16_t) override {}
    void OnMouseDown(MouseButton, float x, float y) override { m_seen.pressed = PicturePoint{x, y}; }
    void OnMouseMove(float x, float y) override { m_seen.moved = PicturePoint{x, y}; }

private:
    SeenMouse& m_seen;
};

// A picture in four coloured quarters.
constexpr std::uint32_t kQuarters[2][2] = {{0x00FF0000u, 0x0000FF00u}, {0x000000FFu, 0x00FFFFFFu}};

std::shared_ptr<Surface> QuarterPicture()
{
    auto picture = std::make_shared<Surface>(800, 600, PixelFormat::Xrgb8888);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            picture->SetPixelAt(x, y, kQuarters[y / 300][x / 400]);
    return picture;
}

class QtFullScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

    void SendMouse(QEvent::Type type, QPointF at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, m_widget->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(m_widget, &event);
    }

    int m_argc = 1;
    char m_name[16] = "tumblewick";
    char* m_argv[2] = {m_name, nullptr};
    QWidget* m_widget = nullptr;
    SeenMouse m_seen;
};

TEST_F(QtFullScreenTest, CoversTheScreenWithThePictureScaledAndMapsTheMouseBack)
{
    QtPlatform platform(m_argc, m_argv);
    GameWindow& window = GetGameWindow();
    m_widget = dynamic_cast<QWidget*>(&window);
    ASSERT_NE(m_widget, nullptr);
    MouseHandler handler(m_seen);
    window.SetEventHandler(&handler);
    window.SetFullScreen(true);
    window.Show();
    QApplication::processEvents();
    const QRect screen = m_widget->screen()->geometry();
    ASSERT_EQ(m_widget->geometry(), screen);

    const std::shared_ptr<Surface> picture = QuarterPicture();
    const SurfaceRect whole = picture->Bounds();
    window.Present(picture, {&whole, 1});
    const QImage shown = m_widget->grab().toImage();
    const PictureRect fit = FitPicture(screen.width(), screen.height());
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int x = fit.x + fit.width * (2 * column + 1) / 4;
            const int y = fit.y + fit.height * (2 * row + 1) / 4;
            EXPECT_EQ(shown.pixel(x, y) & 0x00FFFFFFu, kQuarters[row][column]) << "at " << x << ", " << y;
        }
    }
    if (fit.x > 0) {
        EXPECT_EQ(shown.pixel(fit.x / 2, screen.height() / 2) & 0x00FFFFFFu, 0u) << "the bar on the left";
    }
    if (fit.y > 0) {
        EXPECT_EQ(shown.pixel(screen.width() / 2, fit.y / 2) & 0x00FFFFFFu, 0u) << "the bar above";
    }

    // Three quarters across and a quarter down the picture, wherever it lies.
    const QPointF at(fit.x + fit.width * 0.75, fit.y + fit.height * 0.25);
    SendMouse(QEvent::MouseMove, at);
    SendMouse(QEvent::MouseButtonPress, at);
    ASSERT_TRUE(m_seen.moved && m_seen.pressed);
    EXPECT_NEAR(m_seen.moved->x, 600, 0.01);
    EXPECT_NEAR(m_seen.moved->y, 150, 0.01);
    EXPECT_NEAR(m_seen.pressed->x, 600, 0.01);
    EXPECT_NEAR(m_seen.pressed->y, 150, 0.01);
    // The pointer coming in (the window shown under it, which does not
    // move) is heard as a move there, so the game draws its cursor there.
    const QPointF in(fit.x + fit.width * 0.25, fit.y + fit.height * 0.5);
    QEnterEvent enter(in, in, m_widget->mapToGlobal(in));
    QCoreApplication::sendEvent(m_widget, &enter);
    EXPECT_NEAR(m_seen.moved->x, 200, 0.01);
    EXPECT_NEAR(m_seen.moved->y, 300, 0.01);

    // Back in a window the picture is shown as it is, in 760 by 600.
    window.SetFullScreen(false);
    QApplication::processEvents();
    EXPECT_EQ(m_widget->size(), QSize(760, 600));
    EXPECT_FALSE(m_widget->isFullScreen());
    SendMouse(QEvent::MouseMove, QPointF(10, 20));
    EXPECT_FLOAT_EQ(m_seen.moved->x, 10);
    EXPECT_FLOAT_EQ(m_seen.moved->y, 20);
    window.SetEventHandler(nullptr);
}

// Only the parts of the window that show what changed are repainted, each
// with the margin smooth scaling needs: the window's backing store ends as a
// whole repaint of the window would paint it. Where the picture is scaled,
// Qt's blending rounds a channel a step or two differently when it starts
// at another window pixel, so a few steps (up to 8) are allowed; a pixel left out of
// the repaint would show the old picture there, far off on this noise.
TEST_F(QtFullScreenTest, RepaintsTheChangedPartsAsAWholeRepaintWould)
{
    QtPlatform platform(m_argc, m_argv);
    GameWindow& window = GetGameWindow();
    m_widget = dynamic_cast<QWidget*>(&window);
    window.SetFullScreen(true);
    window.Show();
    QApplication::processEvents();
    auto picture = std::make_shared<Surface>(800, 600, PixelFormat::Xrgb8888);
    std::uint32_t noise = 12345;
    const auto scatter = [&](const SurfaceRect& rect) {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                picture->SetPixelAt(x, y, (noise = noise * 1664525u + 1013904223u) >> 8);
    };
    const SurfaceRect whole = picture->Bounds();
    scatter(whole);
    window.Present(picture, {&whole, 1});
    QApplication::processEvents();

    const SurfaceRect parts[] = {{0, 0, 3, 2}, {397, 298, 405, 301}, {790, 590, 800, 600}, {120, 450, 121, 451}};
    for (const SurfaceRect& part : parts)
        scatter(part);
    window.Present(picture, parts);
    QApplication::processEvents();

    QPaintDevice* device = m_widget->backingStore()->paintDevice();
    ASSERT_TRUE(device && device->devType() == QInternal::Image);
    const QImage& store = *static_cast<const QImage*>(device);
    const QImage repainted = m_widget->grab().toImage().convertToFormat(store.format());
    ASSERT_EQ(store.size(), repainted.size());
    const bool scaled = store.size() != QSize(800, 600);
    const auto far = [&](QRgb a, QRgb b) {
        const int most =
            std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        return scaled ? most > 8 : most > 0;
    };
    int wrong = 0;
    for (int y = 0; y < store.height(); ++y)
        for (int x = 0; x < store.width(); ++x)
            wrong += far(store.pixel(x, y), repainted.pixel(x, y));
    EXPECT_EQ(wrong, 0);
}

// Where OpenGL is there the graphics processor scales: the picture drawn into
// the OpenGL widget is the same as the processor's, and a changed part is
// uploaded and shown. The tests run on machines with a software renderer at
// best (under xvfb-run), so it counts here; on the offscreen platform there
// is none and the processor scales, as the test above shows.
TEST_F(QtFullScreenTest, ScalesOnTheGraphicsProcessorWhereThereIsOne)
{
#ifndef TW_WITH_GL_PICTURE
    GTEST_SKIP() << "built without Qt's OpenGL widget";
#else
    QtGlPicture::CountSoftwareRenderers(true);
    QtPlatform platform(m_argc, m_argv);
    auto& window = dynamic_cast<QtGameWindow&>(GetGameWindow());
    window.SetFullScreen(true);
    window.Show();
    QApplication::processEvents();
    if (!QtGlPicture::Available()) {
        EXPECT_FALSE(window.ScalesOnGraphicsProcessor());
        GTEST_SKIP() << "no OpenGL here";
    }
    ASSERT_TRUE(window.ScalesOnGraphicsProcessor());
    auto* gl = window.findChild<QtGlPicture*>();
    ASSERT_NE(gl, nullptr);

    const std::shared_ptr<Surface> picture = QuarterPicture();
    const SurfaceRect whole = picture->Bounds();
    window.Present(picture, {&whole, 1});
    const PictureRect fit = FitPicture(window.width(), window.height());
    const auto at = [&](double across, double down) {
        return QPoint(fit.x + static_cast<int>(fit.width * across), fit.y + static_cast<int>(fit.height * down));
    };
    QImage shown = gl->grabFramebuffer();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(shown.pixel(at(0.25 + 0.5 * column, 0.25 + 0.5 * row)) & 0x00FFFFFFu, kQuarters[row][column]);
    if (fit.x > 0) {
        EXPECT_EQ(shown.pixel(fit.x / 2, window.height() / 2) & 0x00FFFFFFu, 0u);
    }

    const SurfaceRect part{100, 100, 200, 150};
    picture->FillRect(part, 0x00FFFF00u);
    window.Present(picture, {&part, 1});
    shown = gl->grabFramebuffer();
    EXPECT_EQ(shown.pixel(at(0.1875, 102.5 / 600)) & 0x00FFFFFFu, 0x00FFFF00u) << "the top row of the part";
    EXPECT_EQ(shown.pixel(at(0.75, 0.75)) & 0x00FFFFFFu, kQuarters[1][1]);

    window.SetFullScreen(false);
    EXPECT_FALSE(window.ScalesOnGraphicsProcessor());
#endif
}

}  // namespace
}  // namespace platform
