// What the Qt game window paints of the frames it is given, in each surface
// format: a 32-bit frame from its own pixels, a 16-bit one converted where it
// changed. Runs on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "platform/graphics/Surface.h"
#include "platform/forms/Window.h"
#include "platform/qt/QtPlatform.h"

namespace platform {
namespace {

class QtGameWindowTest : public ::testing::TestWithParam<PixelFormat> {
protected:
    static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

    int m_argc = 1;
    char m_name[16] = "tumblewick";
    char* m_argv[2] = {m_name, nullptr};
};

std::uint32_t Painted(QWidget& widget, int x, int y) { return widget.grab().toImage().pixel(x, y) & 0x00FFFFFFu; }

TEST_P(QtGameWindowTest, PaintsTheFrameAndTakesTheChangedParts)
{
    const PixelFormat format = GetParam();
    QtPlatform platform(m_argc, m_argv);
    GameWindow& window = GetGameWindow();
    auto& widget = dynamic_cast<QWidget&>(window);
    window.Show();
    QApplication::processEvents();

    // Colours every format holds exactly.
    const std::uint32_t grey = DecodeToXrgb(format, EncodeXrgb(format, 0x00808080u));
    const std::uint32_t red = 0x00FF0000u;
    auto frame = std::make_shared<Surface>(800, 600, format);
    frame->Fill(EncodeXrgb(format, grey));
    const SurfaceRect whole = frame->Bounds();
    window.Present(frame, {&whole, 1});
    EXPECT_EQ(Painted(widget, 400, 300), grey);
    EXPECT_EQ(Painted(widget, 759, 599), grey);

    const SurfaceRect part{100, 200, 140, 210};
    frame->FillRect(part, EncodeXrgb(format, red));
    window.Present(frame, {&part, 1});
    EXPECT_EQ(Painted(widget, 100, 200), red);
    EXPECT_EQ(Painted(widget, 139, 209), red);
    EXPECT_EQ(Painted(widget, 140, 209), grey);
    EXPECT_EQ(platform.ShownFrame().At(120, 205), red);
    EXPECT_EQ(platform.PresentedPixels(), 800 * 600 + 40 * 10);

    // A frame with nothing changed asks for nothing to be repainted.
    window.Present(frame, {});
    EXPECT_EQ(platform.PresentedPixels(), 800 * 600 + 40 * 10);
}

// Out of full screen the client area is 760 by 600: the picture lies at its
// top left unscaled, its right 40 columns outside.
TEST(QtWindowMode, TheClientAreaIs760By600AndShowsThePictureUnscaledFromItsTopLeft)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[16] = "tumblewick";
    char* argv[2] = {name, nullptr};
    QtPlatform platform(argc, argv);
    GameWindow& window = GetGameWindow();
    auto& widget = dynamic_cast<QWidget&>(window);
    window.Show();
    QApplication::processEvents();
    EXPECT_EQ(widget.size(), QSize(760, 600));

    auto frame = std::make_shared<Surface>(800, 600, PixelFormat::Xrgb8888);
    frame->Fill(0x00202020u);
    frame->FillRect({0, 0, 1, 1}, 0x00FF0000u);
    frame->FillRect({759, 599, 760, 600}, 0x0000FF00u);
    frame->FillRect({760, 0, 800, 600}, 0x000000FFu);
    const SurfaceRect whole = frame->Bounds();
    window.Present(frame, {&whole, 1});
    EXPECT_EQ(Painted(widget, 0, 0), 0x00FF0000u);
    EXPECT_EQ(Painted(widget, 759, 599), 0x0000FF00u);
    EXPECT_EQ(widget.grab().toImage().size(), QSize(760, 600));

    window.SetFullScreen(true);
    QApplication::processEvents();
    window.SetFullScreen(false);
    QApplication::processEvents();
    EXPECT_EQ(widget.size(), QSize(760, 600));
}

INSTANTIATE_TEST_SUITE_P(Formats, QtGameWindowTest,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555));

}  // namespace
}  // namespace platform
