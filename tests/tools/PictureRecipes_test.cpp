/*
 * Tests the picture recipe format. ParsePictureRecipes turns text lines into pictures, each with a
 * size, a background and rectangles in file order, and collects one "line N: problem" message per
 * bad line while keeping the good pictures. RenderRecipe paints one parsed picture.
 * WriteRecipePictures writes every picture under a folder as a bitmap that platform::LoadImageFile
 * reads back. Parsing comes first, and both rendering and writing work on its result.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "platform/graphics/Images.h"
#include "tools/artgen/PictureRecipes.h"

namespace {

TEST(PictureRecipes, RectanglesCoverTheBackgroundInOrderAndStopAtTheEdges)
{
    // The text mixes CRLF and LF endings, a comment, a blank line and a backslashed path, and its
    // second rectangle uses the word key and runs past the picture's right and bottom edges.
    const artgen::PictureRecipeFile recipes = artgen::ParsePictureRecipes(
        "# a comment, then a blank line\r\n\r\n"
        "picture Info\\a\\picture.bmp 4 3 102030\n"
        "rect 1 0 2 3 FF0000\n"
        "rect 2 1 9 9 key\n"
        "picture Info/b.bmp 1 1 00ff00\n");
    ASSERT_TRUE(recipes.ok()) << recipes.errors.front();
    ASSERT_EQ(recipes.pictures.size(), 2u);

    const QImage first = artgen::RenderRecipe(recipes.pictures[0]);
    ASSERT_EQ(first.size(), QSize(4, 3));
    const QRgb back = qRgb(0x10, 0x20, 0x30), red = qRgb(255, 0, 0), key = qRgb(200, 200, 200);
    // Traced: rect 1 0 2 3 paints x 1..2 on all three rows red; rect 2 1 9 9 is clipped to x 2..3,
    // y 1..2 and paints over the red at (2,1) and (2,2).
    const std::vector<std::vector<QRgb>> expected = {
        {back, red, red, back},
        {back, red, key, key},
        {back, red, key, key},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(first.pixel(x, y), expected[y][x]) << x << "," << y;

    // Written where the recipe says, as a bitmap the engine reads.
    QTemporaryDir folder;
    // An empty list means every picture was written; the backslashes of Info\a\picture.bmp become
    // folders.
    ASSERT_TRUE(artgen::WriteRecipePictures(recipes, folder.path()).empty());
    const std::optional<platform::Image> written =
        platform::LoadImageFile(folder.filePath("Info/a/picture.bmp").toStdString());
    ASSERT_TRUE(written);
    // At gives the colour as 0xRRGGBB with no alpha, so the key 200,200,200 reads 0xC8C8C8.
    EXPECT_EQ(written->At(2, 1), 0xC8C8C8u);
    EXPECT_EQ(written->At(1, 2), 0xFF0000u);
}

TEST(PictureRecipes, EveryBadLineIsToldAndTheGoodOnesKept)
{
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"rect 0 0 1 1 000000", "\"rect\" before any good \"picture\" line"},
        {"picture a.png 2 2 000000", "the picture file \"a.png\" must be named .bmp"},
        {"picture ..\\a.bmp 2 2 000000", "the picture file \"..\\a.bmp\" lies outside the game folder"},
        {"picture /a.bmp 2 2 000000", "the picture file \"/a.bmp\" lies outside the game folder"},
        {"picture a.bmp 0 2 000000", "bad width \"0\" (whole pixels from 1 to 8192)"},
        {"picture a.bmp 2 9000 000000", "bad height \"9000\" (whole pixels from 1 to 8192)"},
        {"picture a.bmp 2 2", "\"picture\" needs 2 numbers and a colour"},
        {"picture a.bmp 2 2 12345g", "bad colour \"12345g\" (RRGGBB in hexadecimal, or key)"},
        {"circle 1 1 1 000000", "unknown command \"circle\" (picture or rect)"},
    };
    for (const Case& c : cases) {
        const artgen::PictureRecipeFile recipes =
            artgen::ParsePictureRecipes(std::string(c.line) + "\npicture good.bmp 1 1 key\nrect -1 0 1 1 000000\n");
        ASSERT_EQ(recipes.errors.size(), 2u) << c.line;
        EXPECT_EQ(recipes.errors[0], std::string("line 1: ") + c.problem);
        EXPECT_EQ(recipes.errors[1], "line 3: bad x \"-1\" (whole pixels from 0 to 8192)");
        ASSERT_EQ(recipes.pictures.size(), 1u) << c.line;
        EXPECT_EQ(recipes.pictures[0].path, "good.bmp");
        EXPECT_TRUE(recipes.pictures[0].rects.empty());
    }
    // The rectangles of a refused picture never land on the one before it.
    const artgen::PictureRecipeFile dropped =
        artgen::ParsePictureRecipes("picture a.bmp 1 1 key\npicture b.bmp 0 1 key\nrect 0 0 1 1 000000\n");
    ASSERT_EQ(dropped.pictures.size(), 1u);
    EXPECT_TRUE(dropped.pictures[0].rects.empty());
    EXPECT_EQ(dropped.errors.size(), 2u);
}

}  // namespace
