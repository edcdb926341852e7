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

std::uint32_t Painted(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixel(x, y) & 0x00FFFFFFu;
}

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
    EXPECT_EQ(Painted(widget, 799, 599), grey);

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

INSTANTIATE_TEST_SUITE_P(Formats, QtGameWindowTest,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555));

}  // namespace
}  // namespace platform
