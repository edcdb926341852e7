// The front end's pictures and the doctor pictures as the build drew them
// into the demo, against the layouts of the windows that show them; the
// stroke lettering; the sample photo of the wizard's walkthroughs.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frontend/wizard/DoctorComposite.h"
#include "platform/graphics/Images.h"
#include "support/CheckedInList.h"
#include "tools/artgen/FrontEndArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/StrokeLetters.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kKeyGrey = 0xC8C8C8u;

// Every picture button of the front end's windows, at the size of its box.
// The 265 by 97 buttons keep their last ten rows black: More Games (rows 328
// to 424 of the launcher) lies under Game Options (from row 416), and the
// others of that size look the same. Every normal picture keeps its last
// column and row black, as its lit twin lies 1 pixel right and down.
struct Box {
    const char* name;
    int width;
    int height;
    int blackRowsBelow;
    bool redSymbol;
};
constexpr Box kBoxes[] = {
    {"play", 265, 97, 10, false},        {"moregames", 265, 97, 10, false}, {"options", 265, 97, 10, false},
    {"personalize", 265, 97, 10, false}, {"ok", 265, 97, 10, false},        {"minimise", 33, 33, 1, false},
    {"maximise", 33, 33, 1, false},      {"close", 33, 33, 1, false},       {"select", 273, 105, 1, false},
    {"previous1", 153, 65, 1, false},    {"next1", 137, 65, 1, false},      {"previous2", 153, 65, 1, false},
    {"next2", 153, 65, 1, false},        {"undo", 153, 65, 1, false},       {"clear", 153, 65, 1, true},
    {"previous3", 137, 65, 1, false},    {"next3", 129, 65, 1, false},      {"up", 89, 49, 1, false},
    {"right", 89, 49, 1, false},         {"down", 89, 49, 1, false},        {"left", 81, 49, 1, false},
    {"done", 153, 65, 1, false},
};

QImage Built(const std::string& path)
{
    QImage image(QString::fromStdString(std::string(TW_DEMO_GAME_DIR) + "/" + path), "BMP");
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(FrontEndArt, EveryButtonIsItsBoxsSizeAndLeavesItsEdgesBlack)
{
    std::set<std::string> drawn;
    for (const artgen::FrontEndButton& button : artgen::FrontEndButtons())
        drawn.insert(button.name);
    std::set<std::string> boxes;
    for (const Box& box : kBoxes)
        boxes.insert(box.name);
    EXPECT_EQ(drawn, boxes);

    for (const Box& box : kBoxes) {
        for (const char* twin : {".bmp", "_lit.bmp"}) {
            const std::string name = std::string(box.name) + twin;
            const QImage picture = Built("Info/FrontEnd/" + name);
            ASSERT_EQ(picture.size(), QSize(box.width, box.height)) << name;
            int black = 0, drawnPixels = 0;
            for (int y = 0; y < box.height; ++y) {
                for (int x = 0; x < box.width; ++x) {
                    const bool edge = x == box.width - 1 || y >= box.height - box.blackRowsBelow;
                    const bool isBlack = (picture.pixel(x, y) & 0xFFFFFF) == 0;
                    if (edge && !isBlack)
                        ++black;
                    if (!edge && !isBlack)
                        ++drawnPixels;
                }
            }
            EXPECT_EQ(black, 0) << name << ": pixels drawn on the edge kept black";
            EXPECT_GT(drawnPixels, box.width + box.height) << name;
        }
    }
}

TEST(FrontEndArt, LetteringIsCyanAndSymbolsYellowTheLitTwinsWhite)
{
    const QRgb cyan = artgen::palette::Cyan.rgb(), white = artgen::palette::White.rgb();
    for (const Box& box : kBoxes) {
        const QRgb symbol = (box.redSymbol ? artgen::palette::Red : artgen::palette::Yellow).rgb();
        const QImage normal = Built(std::string("Info/FrontEnd/") + box.name + ".bmp");
        const QImage lit = Built(std::string("Info/FrontEnd/") + box.name + "_lit.bmp");
        ASSERT_FALSE(normal.isNull() || lit.isNull()) << box.name;
        std::set<QRgb> normalColours, litColours;
        bool litGrey = true;
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                normalColours.insert(normal.pixel(x, y));
                const QRgb pixel = lit.pixel(x, y);
                litColours.insert(pixel);
                // Grey, but for the greys next to the key's that the art tool moves
                // one channel off it (Bitmap.h).
                const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                   std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                litGrey = litGrey && spread <= 8;
            }
        }
        EXPECT_TRUE(normalColours.contains(cyan)) << box.name;
        EXPECT_TRUE(normalColours.contains(symbol)) << box.name;
        EXPECT_FALSE(normalColours.contains(white)) << box.name;
        EXPECT_TRUE(litGrey) << box.name << "_lit: white strokes on black only";
        EXPECT_TRUE(litColours.contains(white)) << box.name;
    }
}

TEST(FrontEndArt, WordsAreDrawnInCapitalsAndFitTheirBox)
{
    for (const artgen::FrontEndButton& button : artgen::FrontEndButtons())
        EXPECT_TRUE(artgen::CanLetter(button.words)) << button.words;
    EXPECT_FALSE(artgen::CanLetter("Play"));
    EXPECT_FALSE(artgen::CanLetter("5 - 7"));
    EXPECT_DOUBLE_EQ(artgen::WordsWidth("NEXT STAGE", 20), 2 * artgen::WordsWidth("NEXT STAGE", 10));

    // Each capital alone, and words in a box wide enough and in one too
    // narrow: the strokes are as wide as measured, or shrunk into the box.
    struct Case {
        QString words;
        qreal boxWidth;
    };
    std::vector<Case> cases{{"CLEAR ALL LINES", 300}, {"CLEAR ALL LINES", 60}};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cases.push_back({QString(QChar(letter)), 300});
    for (const Case& c : cases) {
        QImage canvas(320, 60, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        const QRectF box(10, 10, c.boxWidth, 40);
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing, true);
            artgen::DrawWords(painter, c.words, box, 20, Qt::white);
        }
        int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (qAlpha(canvas.pixel(x, y)) != 0)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                    bottom = std::max(bottom, y);
        const std::string label = c.words.toStdString() + " in " + std::to_string(c.boxWidth);
        ASSERT_GE(right, 0) << label << ": nothing drawn";
        EXPECT_GE(left, 10) << label;
        EXPECT_LE(right, 10 + c.boxWidth) << label;
        if (c.boxWidth > 200) {
            EXPECT_NEAR(right - left + 1, artgen::WordsWidth(c.words, 20), 2.0) << label;
            EXPECT_NEAR(bottom - top + 1, 20 + 20 * 0.18, 2.0) << label << ": the capital height and the stroke";
        }
    }
}

platform::Image Person(const std::string& name)
{
    return platform::LoadImageFile(std::string(TW_DEMO_GAME_DIR) + "/Info/GlobalReferences/images/person/" + name)
        .value_or(platform::Image{});
}

// Whether every key-grey pixel is reached from the picture's border over
// key-grey pixels: no pixel inside the figure is the key.
bool KeyGreyOnlyAroundTheFigure(const platform::Image& picture)
{
    std::vector<bool> reached(picture.pixels.size(), false);
    std::vector<std::pair<int, int>> open;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return;
        const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
        if (reached[at] || picture.pixels[at] != kKeyGrey)
            return;
        reached[at] = true;
        open.emplace_back(x, y);
    };
    for (int x = 0; x < picture.width; ++x)
        visit(x, 0), visit(x, picture.height - 1);
    for (int y = 0; y < picture.height; ++y)
        visit(0, y), visit(picture.width - 1, y);
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        if (picture.pixels[i] == kKeyGrey && !reached[i])
            return false;
    return true;
}

// The wizard puts the face on columns 16 to 47 of rows 0 to 31 and the suit
// from row 32: the default doctor picture is what it makes of the default
// face, so a photo's face takes exactly its place.
TEST(FrontEndArt, TheDoctorPicturesFitTheWizardsLayout)
{
    const platform::Image suit = Person("doctorsuit.bmp");
    const platform::Image doctor = Person("doctor.bmp");
    ASSERT_EQ(suit.width, 64);
    ASSERT_EQ(suit.height, 96);
    ASSERT_EQ(doctor.width, 64);
    ASSERT_EQ(doctor.height, 128);

    platform::Image face{32, 32, {}};
    int head = 0, outsideTheFace = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool drawn = doctor.At(x, y) != kKeyGrey;
            if (x >= 16 && x < 48)
                face.pixels.push_back(doctor.At(x, y)), head += drawn;
            else
                outsideTheFace += drawn;
        }
    }
    EXPECT_EQ(outsideTheFace, 0);
    EXPECT_GT(head, 400);
    EXPECT_TRUE(frontend::ComposeDoctor(face, suit, 0, 0).pixels == doctor.pixels);

    int collar = 0;
    for (int x = 0; x < 64; ++x)
        collar += suit.At(x, 0) != kKeyGrey;
    EXPECT_GE(collar, 32) << "the coat starts at the suit's top row";
    EXPECT_TRUE(KeyGreyOnlyAroundTheFigure(suit));
    EXPECT_TRUE(KeyGreyOnlyAroundTheFigure(doctor));
}

// The BMP's bytes are the art tool's own and kept; the JPEG's come from
// libjpeg (checked without its SIMD paths by ArtGen.SameWithoutCpuExtensions)
// and only have to show the same picture.
TEST(FrontEndArt, TheSamplePhotoIsKeptAsDrawnAndItsJpegShowsTheSame)
{
    const std::string folder = TW_SAMPLE_PHOTO_DIR;
    QFile bmp(QString::fromStdString(folder + "/sample-photo.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    checkedlist::ExpectSameAsList(
        fs::path(TW_FIXTURES_DIR) / "front-end-walkthrough" / "sample-photo.sha256",
        {{"sample-photo.bmp",
          QCryptographicHash::hash(bmp.readAll(), QCryptographicHash::Sha256).toHex().toStdString()}});

    const QImage drawn =
        QImage(QString::fromStdString(folder + "/sample-photo.bmp")).convertToFormat(QImage::Format_RGB32);
    const QImage jpeg =
        QImage(QString::fromStdString(folder + "/sample-photo.jpg")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), QSize(320, 240));
    ASSERT_EQ(jpeg.size(), drawn.size());
    long difference = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = jpeg.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            colours.insert(a);
        }
    }
    EXPECT_LT(difference / (320 * 240 * 3), 3);
    EXPECT_GT(colours.size(), 8u);
}

}  // namespace
