// The art tool's checks of what it draws: cursors that stand out from every
// colour they move over, no colour near the key, and the demo's pictures
// passing both.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Contrast.h"
#include "tools/artgen/CursorOutline.h"
#include "tools/artgen/PictureChecks.h"

namespace {

const QRgb kKey = qRgb(200, 200, 200);
const QRgb kInk = qRgb(44, 40, 66);
const QRgb kTan = qRgb(236, 196, 140);  // the hand's fill and the puzzle's board
const QRgb kNight = qRgb(38, 48, 104);  // the shooter's sky
const QRgb kWhite = qRgb(255, 255, 255);

// A 30 by 30 sprite: a square of fill 20 pixels wide in the middle, inside
// `outline` pixels of ink.
QImage Square(QRgb fill, int outline)
{
    QImage sprite(30, 30, QImage::Format_RGB32);
    sprite.fill(kKey);
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x) {
            const bool edge = x < 5 + outline || x >= 25 - outline || y < 5 + outline || y >= 25 - outline;
            sprite.setPixel(x, y, edge ? kInk : fill);
        }
    return sprite;
}

// The same square drawn and ringed as the demo's cursors are.
QImage RingedSquare(QRgb fill)
{
    QImage drawing(30, 30, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.fillRect(QRect(7, 7, 16, 16), QColor(fill));
    }
    artgen::RingForAnyBackground(drawing);
    return artgen::SnapToKey(drawing);
}

TEST(PictureChecks, ContrastIsReckonedFromLuminance)
{
    EXPECT_NEAR(artgen::ContrastRatio(qRgb(0, 0, 0), kWhite), 21.0, 1e-9);
    EXPECT_NEAR(artgen::ContrastRatio(kWhite, qRgb(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(artgen::ContrastRatio(kTan, kTan), 1.0, 1e-9);
    EXPECT_NEAR(artgen::ContrastRatio(qRgb(119, 119, 119), kWhite), 4.48, 0.01);  // the guidelines' own example
}

// The hand's fill on the board of its own colour, without an outline, is
// lost; a dark outline two pixels deep makes it stand out there, one pixel
// is not enough; on the dark sky the dark outline is lost and only a light
// fill or a light ring shows.
TEST(PictureChecks, ACursorStandsOutOnlyWithAnEdgeTwoPixelsDeepThatContrasts)
{
    struct Case {
        const char* what;
        QImage cursor;
        QRgb background;
        bool standsOut;
    };
    const Case cases[] = {
        {"a tan square on tan", Square(kTan, 0), kTan, false},
        {"inked 1 pixel deep on tan", Square(kTan, 1), kTan, false},
        {"inked 2 pixels deep on tan", Square(kTan, 2), kTan, true},
        {"inked 2 pixels deep, its tan fill on the night sky", Square(kTan, 2), kNight, true},
        {"inked, its dark fill on the night sky", Square(qRgb(60, 60, 90), 2), kNight, false},
        {"ringed, its dark fill on the night sky", RingedSquare(qRgb(60, 60, 90)), kNight, true},
        {"ringed, its tan fill on tan", RingedSquare(kTan), kTan, true},
        {"ringed, its white fill on white", RingedSquare(kWhite), kWhite, true},
        {"ringed, its ink fill on ink", RingedSquare(kInk), kInk, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(artgen::StandsOut(c.cursor, c.background), c.standsOut) << c.what;
}

TEST(PictureChecks, TheMainColoursAreTheSurfacesWithoutTheBlendsOfTheirEdges)
{
    QImage sprite(100, 100, QImage::Format_RGB32);
    sprite.fill(kKey);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 50; ++y)
            sprite.setPixel(x, y, kTan);
    sprite.setPixel(0, 60, kInk);  // one pixel in 5000 drawn
    for (int x = 0; x < 30; ++x)
        sprite.setPixel(x, 70, kNight);  // 30 in 5030: more than one in 200
    const std::vector<QRgb> main = artgen::MainColours(sprite);
    EXPECT_EQ(main, (std::vector<QRgb>{kNight | 0xFF000000u, kTan | 0xFF000000u}));
}

// A picture with a colour near the key or a cursor lost over a colour of the
// game's pictures is named; the front end's and the photo's pictures, which
// no cursor moves over, are checked for the key but are no backgrounds.
TEST(PictureChecks, FaultsNameThePicturesAndTheColour)
{
    QImage board(40, 40, QImage::Format_RGB32);
    board.fill(kTan);
    QImage nearKey(4, 4, QImage::Format_RGB32);
    nearKey.fill(kKey);
    nearKey.setPixel(2, 1, qRgb(202, 201, 208));
    QImage frontEnd(40, 40, QImage::Format_RGB32);
    frontEnd.fill(kNight);

    artgen::PictureChecks checks;
    checks.Look("Info/screens/puzzlescreen/picture.bmp", board);
    checks.Look("Info/GlobalReferences/images/person/doctor.bmp", nearKey);
    checks.Look("Info/FrontEnd/play.bmp", frontEnd);
    checks.Look("Info/GlobalReferences/objects/handcursor/picture.bmp", Square(kTan, 0));
    checks.Look("Info/GlobalReferences/objects/bookcursor/picture.bmp", Square(kWhite, 2));
    EXPECT_EQ(checks.Faults(), (std::vector<std::string>{
                                   "Info/GlobalReferences/images/person/doctor.bmp: 1 pixels near the colour key, "
                                   "the first at 2,1 (202, 201, 208)",
                                   "Info/GlobalReferences/objects/handcursor/picture.bmp: lost over (236, 196, 140) "
                                   "of Info/screens/puzzlescreen/picture.bmp",
                               }));
}

// What the build checks as it draws the demo: every cursor stands out from
// every main colour of every picture it moves over, the puzzle's board among
// them, and no drawn colour lies near the key.
TEST(PictureChecks, TheDemosPicturesPassEveryCheck)
{
    artgen::PictureChecks checks;
    int cursors = 0;
    for (const artgen::Picture& picture : artgen::Catalogue()) {
        checks.Look(picture.path, artgen::Render(picture), picture.keyRule);
        cursors += picture.path.endsWith("cursor/picture.bmp");
    }
    EXPECT_EQ(cursors, 12);
    EXPECT_EQ(checks.Faults(), std::vector<std::string>{});
}

}  // namespace
