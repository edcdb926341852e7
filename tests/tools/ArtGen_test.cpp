#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Surface.h"
#include "support/CheckedInList.h"
#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Catalogue.h"

namespace {

const QRgb kKey = qRgb(200, 200, 200);

const artgen::Picture* FindPicture(const std::vector<artgen::Picture>& pictures, const QString& path)
{
    for (const auto& picture : pictures) {
        if (picture.path.compare(path, Qt::CaseInsensitive) == 0)
            return &picture;
    }
    return nullptr;
}

std::uint32_t ReadLe(const QByteArray& bytes, int at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

TEST(ArtGen, PatientSpriteHasNoHaloAndAWellFormedBmpHeader)
{
    const auto pictures = artgen::Catalogue();
    const artgen::Picture* puppy = FindPicture(pictures, "Info/screens/floor1room1/puppy/picture.bmp");
    ASSERT_NE(puppy, nullptr);

    const QImage sprite = artgen::Render(*puppy);
    ASSERT_EQ(sprite.size(), QSize(1200, 800));
    int opaque = 0;
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb pixel = sprite.pixel(x, y);
            ASSERT_EQ(qAlpha(pixel), 255) << x << "," << y;
            if ((pixel & 0xFFFFFF) != (kKey & 0xFFFFFF))
                ++opaque;
        }
    }
    EXPECT_GT(opaque, 1000);                                    // something was drawn
    EXPECT_EQ(sprite.pixel(0, 0) & 0xFFFFFF, kKey & 0xFFFFFF);  // frame corners stay transparent

    QTemporaryDir folder;
    const QString path = folder.filePath("sprite.bmp");
    ASSERT_TRUE(artgen::WriteBmp24(sprite, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(ReadLe(bytes, 2, 4), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(ReadLe(bytes, 10, 4), 54u);
    EXPECT_EQ(ReadLe(bytes, 18, 4), 1200u);
    EXPECT_EQ(ReadLe(bytes, 22, 4), 800u);
    EXPECT_EQ(ReadLe(bytes, 28, 2), 24u);
    EXPECT_EQ(ReadLe(bytes, 30, 4), 0u);
    EXPECT_EQ(bytes.size(), 54 + 1200 * 3 * 800);

    QImage back;
    ASSERT_TRUE(back.load(path, "BMP"));
    EXPECT_EQ(back.pixel(600, 300), sprite.pixel(600, 300));
}

// A pixel half covered or more is drawn opaque in its own colour; one less
// covered, the faint rim of an antialiased stroke, is left out.
TEST(ArtGen, SnapMakesHalfCoveredPixelsOpaqueLeavesTheFaintRimOutAndKeepsTheKeyFree)
{
    QImage drawing(5, 1, QImage::Format_ARGB32);
    drawing.setPixel(0, 0, qRgba(0, 0, 0, 0));
    drawing.setPixel(1, 0, qRgba(255, 0, 0, 40));  // an antialiased rim pixel
    drawing.setPixel(2, 0, qRgba(255, 0, 0, 127));
    drawing.setPixel(3, 0, qRgba(255, 0, 0, 128));
    drawing.setPixel(4, 0, qRgba(200, 200, 200, 255));  // a drawn pixel of exactly the key colour
    const QImage sprite = artgen::SnapToKey(drawing);
    EXPECT_EQ(sprite.pixel(0, 0) & 0xFFFFFF, kKey & 0xFFFFFF);
    EXPECT_EQ(sprite.pixel(1, 0) & 0xFFFFFF, kKey & 0xFFFFFF);
    EXPECT_EQ(sprite.pixel(2, 0) & 0xFFFFFF, kKey & 0xFFFFFF);
    EXPECT_EQ(sprite.pixel(3, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_NE(sprite.pixel(4, 0) & 0xFFFFFF, kKey & 0xFFFFFF);
}

// The stray dots the faint rims left: ink at alpha 3 came back as purple
// (85, 0, 85), at alpha 1 as black. A stroke's rim now leaves none.
TEST(ArtGen, AnInkedOutlineLeavesNoColourOfItsOwnAlongItsRim)
{
    QImage drawing(40, 40, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(44, 40, 66), 2.3));
        painter.setBrush(QColor(236, 196, 140));
        painter.drawEllipse(QRectF(5.3, 4.7, 29.4, 30.2));
    }
    const QImage sprite = artgen::SnapToKey(drawing);
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const QRgb pixel = sprite.pixel(x, y) & 0xFFFFFF;
            ASSERT_NE(pixel, qRgb(85, 0, 85) & 0xFFFFFF) << x << "," << y;
            ASSERT_NE(pixel, 0u) << x << "," << y;
            // every colour lies between the ink and the fill, give or take a
            // step of rounding, channel by channel
            ASSERT_TRUE(pixel == (kKey & 0xFFFFFF) ||
                        (qRed(pixel) >= 42 && qRed(pixel) <= 238 && qBlue(pixel) >= 64 && qBlue(pixel) <= 142))
                << x << "," << y << ": 0x" << std::hex << pixel;
        }
}

// At 16 bits the engine compares the colour key as a 16-bit pixel value,
// which the key (200, 200, 200) shares with every colour of channels 200 to
// 207 (green 200 to 203 in 5-6-5): such a drawn pixel was a hole in a sprite
// there, and one a step or two beyond, as the arrow's (202, 201, 208), one
// rounding away from a hole. Every drawn colour keeps three steps from the key
// in every depth: each colour nearer is moved the fewest steps of one channel
// out of that range (at 5 bits a channel, channels 184 to 223), and nothing
// else is.
TEST(ArtGen, NoDrawnPixelLiesWithinTwoStepsOfTheKeyInAnyDepth)
{
    QImage drawing(48 * 48, 48, QImage::Format_ARGB32);
    for (int b = 0; b < 48; ++b)
        for (int g = 0; g < 48; ++g)
            for (int r = 0; r < 48; ++r)
                drawing.setPixel(g * 48 + r, b, qRgb(180 + r, 180 + g, 180 + b));
    const QImage sprite = artgen::SnapToKey(drawing);
    const struct Depth {
        platform::PixelFormat format;
        int greenBits;
    } depths[] = {{platform::PixelFormat::Rgb565, 6}, {platform::PixelFormat::Rgb555, 5}};
    for (const Depth& depth : depths) {
        const std::uint32_t key = platform::EncodeXrgb(depth.format, kKey & 0xFFFFFF);
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                const QRgb pixel = sprite.pixel(x, y);
                ASSERT_NE(platform::EncodeXrgb(depth.format, pixel & 0xFFFFFF), key) << x << "," << y;
                const int steps =
                    std::max({std::abs((qRed(pixel) >> 3) - 25),
                              std::abs((qGreen(pixel) >> (8 - depth.greenBits)) - (200 >> (8 - depth.greenBits))),
                              std::abs((qBlue(pixel) >> 3) - 25)});
                ASSERT_GE(steps, 3) << x << "," << y << ": 0x" << std::hex << pixel;
                ASSERT_FALSE(artgen::NearTheKey(pixel)) << x << "," << y;
            }
    }
    struct Case {
        QRgb drawn;
        QRgb kept;
    };
    const Case cases[] = {
        {qRgb(200, 200, 200), qRgb(183, 200, 200)}, {qRgb(207, 207, 207), qRgb(224, 207, 207)},
        {qRgb(203, 201, 206), qRgb(203, 183, 206)}, {qRgb(201, 204, 202), qRgb(183, 204, 202)},
        {qRgb(202, 201, 208), qRgb(202, 201, 224)},  // the old arrow's edge
        {qRgb(184, 223, 223), qRgb(183, 223, 223)}, {qRgb(200, 208, 200), qRgb(200, 224, 200)},
        {qRgb(183, 200, 200), qRgb(183, 200, 200)}, {qRgb(224, 200, 200), qRgb(224, 200, 200)},
    };
    QImage few(std::size(cases), 1, QImage::Format_ARGB32);
    for (int x = 0; x < few.width(); ++x)
        few.setPixel(x, 0, cases[x].drawn);
    const QImage snapped = artgen::SnapToKey(few);
    for (int x = 0; x < few.width(); ++x)
        EXPECT_EQ(snapped.pixel(x, 0), cases[x].kept) << "case " << x << ": 0x" << std::hex << snapped.pixel(x, 0);
}

// Antialiased edges whose colour lies exactly on a half step when taken back
// from premultiplied alpha: these came out one step apart on processors of
// different makers while the conversion was left to Qt. Halves round up.
TEST(ArtGen, PartlyCoveredPixelsTakeTheSameColourOnEveryMachine)
{
    struct Case {
        QRgb premultiplied;
        QRgb opaque;
    };
    const Case cases[] = {
        {qRgba(29, 27, 44, 170), qRgb(44, 41, 66)},       // 43.5, 40.5, 66
        {qRgba(130, 130, 65, 130), qRgb(255, 255, 128)},  // 255, 255, 127.5
        {qRgba(13, 0, 0, 130), qRgb(26, 0, 0)},           // 25.5
        {qRgba(128, 0, 0, 128), qRgb(255, 0, 0)},        {qRgba(100, 50, 0, 255), qRgb(100, 50, 0)},
    };
    QImage drawing(std::size(cases), 1, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < drawing.width(); ++x)
        drawing.setPixel(x, 0, cases[x].premultiplied);
    const QImage sprite = artgen::SnapToKey(drawing);
    for (int x = 0; x < drawing.width(); ++x) {
        EXPECT_EQ(sprite.pixel(x, 0), cases[x].opaque) << "case " << x << ": 0x" << std::hex << sprite.pixel(x, 0);
    }
}

// Every channel at every partial alpha from half covered on is taken back to
// its nearest colour, never one step off; below that the pixel is the key.
TEST(ArtGen, EveryPartlyCoveredChannelGoesBackToItsNearestColour)
{
    QImage drawing(255, 254, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    for (int alpha = 1; alpha < 255; ++alpha) {
        for (int value = 0; value <= alpha; ++value)
            drawing.setPixel(value, alpha - 1, qRgba(value, 0, value, alpha));
    }
    const QImage sprite = artgen::SnapToKey(drawing);
    for (int alpha = 1; alpha < 255; ++alpha) {
        for (int value = 0; value <= alpha; ++value) {
            const QRgb pixel = sprite.pixel(value, alpha - 1);
            if (alpha < artgen::kGameKeyRule.leastAlpha) {
                ASSERT_EQ(pixel & 0xFFFFFF, kKey & 0xFFFFFF) << "alpha " << alpha << ", value " << value;
                continue;
            }
            // |colour - value * 255 / alpha| <= 1/2
            ASSERT_LE(2 * std::abs(qRed(pixel) * alpha - value * 255), alpha)
                << "alpha " << alpha << ", value " << value;
        }
    }
}

// --- Holes in figures ---

bool IsKey(const QImage& sprite, int x, int y) { return (sprite.pixel(x, y) & 0xFFFFFF) == (kKey & 0xFFFFFF); }

// The key-grey pixels of a frame that no way through key-grey pixels (side
// by side, not corner to corner) joins to the frame's edge: holes inside a
// figure's outline, where the screen behind it shows through.
int EnclosedKeyPixels(const QImage& sprite, QRect frame)
{
    std::vector<char> outside(static_cast<std::size_t>(frame.width() * frame.height()), 0);
    auto at = [&frame](int x, int y) {
        return static_cast<std::size_t>((y - frame.top()) * frame.width() + x - frame.left());
    };
    std::vector<QPoint> todo;
    auto reach = [&](int x, int y) {
        if (!frame.contains(x, y) || outside[at(x, y)] || !IsKey(sprite, x, y))
            return;
        outside[at(x, y)] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        reach(x, frame.top());
        reach(x, frame.bottom());
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        reach(frame.left(), y);
        reach(frame.right(), y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        reach(p.x() + 1, p.y());
        reach(p.x() - 1, p.y());
        reach(p.x(), p.y() + 1);
        reach(p.x(), p.y() - 1);
    }
    int enclosed = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (IsKey(sprite, x, y) && !outside[at(x, y)])
                ++enclosed;
    return enclosed;
}

// The figure's pixels on the outermost rows and columns of its frame: a
// figure the frame cuts off.
int PixelsOnTheEdge(const QImage& sprite, QRect frame)
{
    int drawn = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const bool edge = x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom();
            if (edge && !IsKey(sprite, x, y))
                ++drawn;
        }
    return drawn;
}

bool HasKeyPixel(const QImage& sprite)
{
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (IsKey(sprite, x, y))
                return true;
    return false;
}

// Slivers of the key where outlines nearly meet are inked over; a larger
// enclosed area, the inside of a ring, and the key that reaches the frame's
// edge stay transparent.
TEST(ArtGen, SliversOfTheKeyInsideAFigureAreInkedOver)
{
    QImage sprite(40, 20, QImage::Format_RGB32);
    sprite.fill(kKey);
    const QRgb red = qRgb(232, 62, 62);
    for (int x = 2; x < 38; ++x)
        for (int y = 2; y < 18; ++y)
            sprite.setPixel(x, y, red);
    for (int x = 4; x < 7; ++x)  // a sliver of 3 by 2
        for (int y = 4; y < 6; ++y)
            sprite.setPixel(x, y, kKey);
    for (int x = 20; x < 30; ++x)  // the inside of a ring, 10 by 10
        for (int y = 5; y < 15; ++y)
            sprite.setPixel(x, y, kKey);
    artgen::FillKeyPockets(sprite, QRect(0, 0, 40, 20), 16);
    EXPECT_EQ(sprite.pixel(5, 5), qRgb(44, 40, 66));
    EXPECT_EQ(sprite.pixel(25, 10), kKey);
    EXPECT_EQ(sprite.pixel(0, 0), kKey);
    EXPECT_EQ(sprite.pixel(10, 10), red);
    // Only the frame given is looked at: the ring lies outside this one.
    artgen::FillKeyPockets(sprite, QRect(0, 0, 20, 20), 200);
    EXPECT_EQ(sprite.pixel(25, 10), kKey);
}

// Every figure of every sprite (a picture with transparent pixels; the
// backdrops and the front end's buttons have none), frame by frame: no pixel
// inside its outline is the key grey, and the figures named below lie whole
// inside their frames. A figure may have a hole by design only where the
// table says why.
TEST(ArtGen, NoFigureShowsTheScreenThroughItsOutline)
{
    struct Figure {
        const char* pathEnd;  // the pictures whose path ends so
        bool hasHoles;        // a ring, through which the screen is meant to show
        bool whole;           // never cut by its frame's edge
    };
    const Figure figures[] = {
        {"fleacollartool/picture.bmp", true, true},  // the collar is a ring
        {"fleacollarcursor/picture.bmp", true, true},
        {"cursor/picture.bmp", false, true},  // the cursors are on screen all the time
        {"tool/picture.bmp", false, true},    // the tool bar's icons
        {"images/person/doctor.bmp", false, false},
        {"doctor/picture.bmp", false, true},  // the doctor and his speech bubbles
    };
    int sprites = 0;
    for (const artgen::Picture& picture : artgen::Catalogue()) {
        const QImage sprite = artgen::Render(picture);
        if (!HasKeyPixel(sprite))
            continue;
        ++sprites;
        const Figure* rule = nullptr;
        for (const Figure& figure : figures)
            if (picture.path.endsWith(figure.pathEnd)) {
                rule = &figure;
                break;
            }
        for (int row = 0; row < picture.rows; ++row) {
            for (int column = 0; column < picture.columns; ++column) {
                const QRect frame(column * picture.cellWidth, row * picture.cellHeight, picture.cellWidth,
                                  picture.cellHeight);
                const std::string where =
                    picture.path.toStdString() + " frame " + std::to_string(column) + "," + std::to_string(row);
                if (!rule || !rule->hasHoles) {
                    EXPECT_EQ(EnclosedKeyPixels(sprite, frame), 0) << where;
                }
                if (rule && rule->whole) {
                    EXPECT_EQ(PixelsOnTheEdge(sprite, frame), 0) << where;
                }
            }
        }
    }
    EXPECT_GT(sprites, 40);
}

// Every picture the build drew into the demo game, against the checksums kept
// in the tree: when the walkthrough's golden frames differ, this tells a
// changed picture from a change in the engine's drawing.
TEST(ArtGen, EveryDrawnPictureMatchesItsKeptChecksum)
{
    checkedlist::Entries made;
    for (const artgen::Picture& picture : artgen::Catalogue()) {
        QFile file(QDir(QStringLiteral(TW_DEMO_GAME_DIR)).filePath(picture.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "not drawn by the build: " << picture.path.toStdString();
        made[picture.path.toStdString()] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
    }
    checkedlist::ExpectSameAsList(std::filesystem::path(TW_FIXTURES_DIR) / "demo-media" / "pictures.sha256", made);
}

// Reads the demo's animation and frames files the simple way (every path is
// "<CurrentDirectory>\" or "<GlobalDirectory>\" relative, or from the game
// folder: the party's figures show their rooms' patients) and checks that
// each picture they name is drawn by the art tool and holds every frame. The
// cells of the brick and click games keep several animation files side by
// side in one folder (brick1anim.txt, ...), the folder of their data files.
QString ExpandDemoPath(QString path, const QString& objectFolder)
{
    if (path.startsWith("<CurrentDirectory>\\"))
        path = objectFolder + path.mid(19);
    if (path.startsWith("<GlobalDirectory>\\"))
        path = "Info/GlobalReferences/" + path.mid(18);
    if (path.startsWith("\\"))
        path = path.mid(1);
    return path.replace('\\', '/');
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(ArtGen, EveryPictureOfTheDemoDataIsDrawnAndHoldsItsFrames)
{
    const QString data = QStringLiteral(TW_DEMO_SOURCE_DIR) + "/data";
    const auto pictures = artgen::Catalogue();
    int checked = 0;
    QDirIterator it(data, {"*anim.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString animPath = it.next();
        const QString folder = QDir(data).relativeFilePath(QFileInfo(animPath).absolutePath()) + "/";
        const QStringList anim = ReadLines(animPath);
        ASSERT_GE(anim.size(), 2) << animPath.toStdString();
        const QString picturePath = ExpandDemoPath(anim[0], folder);
        const artgen::Picture* picture = FindPicture(pictures, picturePath);
        ASSERT_NE(picture, nullptr) << "not drawn: " << picturePath.toStdString();
        const QStringList frames = ReadLines(data + "/" + ExpandDemoPath(anim[1], folder));
        ASSERT_EQ(frames.size() % 9, 0) << animPath.toStdString();
        for (int at = 0; at < frames.size(); at += 9) {
            const int x = frames[at + 4].toInt(), y = frames[at + 5].toInt();
            const int w = frames[at + 6].toInt(), h = frames[at + 7].toInt();
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= picture->Width() && y + h <= picture->Height())
                << picturePath.toStdString() << " frame " << frames[at].toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
