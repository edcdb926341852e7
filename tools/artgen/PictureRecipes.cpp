/*
 * Parses a line-based text of picture recipes into pictures and error messages, turns each recipe
 * into an image of flat rectangles, and writes those images as BMP files under a game folder.
 * ParsePictureRecipes walks the text one line at a time. It sends each "picture" or "rect" line to
 * a parser that checks every word before it changes the result, so a bad line adds only a message.
 * RenderRecipe and WriteRecipePictures then use the parsed pictures, in order, with no further
 * checks.
 */
#include "tools/artgen/PictureRecipes.h"

#include <QDir>

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "platform/CaseFolding.h"
#include "tools/artgen/Bitmap.h"
#include "tools/artgen/Palette.h"
#include "tools/common/Words.h"

namespace artgen {

namespace {

// The largest side a picture may have; the engine reads no larger one.
constexpr int kLargestSide = 8192;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads a base-10 int that must fill the whole word and lie in [least, most]. For example, "12px"
// stops at 'p' and "0" for a width with least 1 is out of range; both give nothing, as do an empty
// word and an overflow.
std::optional<int> Number(std::string_view word, int least, int most)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc{} || end != word.data() + word.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// Takes the word "key" or exactly six hexadecimal digits in either case. For example, "FF8000"
// splits into red 255, green 128 and blue 0, and qRgb makes the result opaque.
std::optional<QRgb> Colour(std::string_view word)
{
    if (word == "key")
        return palette::Key.rgb();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.size() != 6 || error != std::errc{} || end != word.data() + word.size())
        return std::nullopt;
    return qRgb(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                static_cast<int>(value & 0xFF));
}

// Empty when the path can be written inside the game folder.
std::string CheckPath(std::string_view path)
{
    // Builds a case-folded copy with every backslash turned into '/', so that each check sees one
    // spelling; the words themselves are kept as written.
    std::string key;
    for (char c : path)
        key.push_back(c == '\\' ? '/' : platform::FoldChar(c));
    // A name must come before ".bmp": "a.bmp" and "Pics\\A.BMP" pass, while ".bmp" and "dir/.bmp"
    // fail.
    if (!key.ends_with(".bmp") || key.ends_with("/.bmp") || key == ".bmp")
        return "the picture file " + Quoted(path) + " must be named .bmp";
    // Rejects a leading '/' and any whole ".." segment, as in "../x.bmp" or "a/../../x.bmp". A
    // name such as "..x.bmp" passes because only whole segments match.
    if (key.starts_with('/') || key == ".." || key.starts_with("../") || key.find("/../") != std::string::npos)
        return "the picture file " + Quoted(path) + " lies outside the game folder";
    return {};
}

// One number on a line: its name for messages and its lowest allowed value. Every number shares
// the highest value, kLargestSide.
struct NumberField {
    const char* name;
    int least;
};
// The order of the entries is the order of the words on the line and of the slots in the numbers
// array.
constexpr NumberField kSize[] = {{"width", 1}, {"height", 1}};
constexpr NumberField kRect[] = {{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}};

// The numbers from words[first] on, then the colour that ends the line;
// empty when they are good.
std::string ReadNumbersAndColour(const std::vector<std::string_view>& words, std::size_t first,
                                 std::span<const NumberField> fields, int* numbers, QRgb& colour)
{
    // The word count must be exact. For example, "picture a.bmp 10 10 FFFFFF" has 5 words, which
    // is 2 + 2 numbers + 1 colour.
    if (words.size() != first + fields.size() + 1)
        return Quoted(words[0]) + " needs " + std::to_string(fields.size()) + " numbers and a colour";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view word = words[first + i];
        const std::optional<int> value = Number(word, fields[i].least, kLargestSide);
        // Stops at the first bad number; earlier slots may already be filled, but the callers drop
        // them.
        if (!value)
            return "bad " + std::string(fields[i].name) + " " + Quoted(word) + " (whole pixels from " +
                   std::to_string(fields[i].least) + " to " + std::to_string(kLargestSide) + ")";
        numbers[i] = *value;
    }
    const std::optional<QRgb> parsed = Colour(words.back());
    if (!parsed)
        return "bad colour " + Quoted(words.back()) + " (RRGGBB in hexadecimal, or key)";
    colour = *parsed;
    return {};
}

std::string ParsePicture(const std::vector<std::string_view>& words, PictureRecipeFile& file)
{
    if (words.size() < 2)
        return "no picture file after \"picture\"";
    if (std::string problem = CheckPath(words[1]); !problem.empty())
        return problem;
    PictureRecipe picture;
    int size[2] = {};
    if (std::string problem = ReadNumbersAndColour(words, 2, kSize, size, picture.background); !problem.empty())
        return problem;
    // The path, stored as spelled, and the picture are added only after every check passes, so a
    // bad line leaves file.pictures unchanged.
    picture.path = QString::fromUtf8(words[1].data(), static_cast<qsizetype>(words[1].size()));
    picture.width = size[0];
    picture.height = size[1];
    file.pictures.push_back(std::move(picture));
    return {};
}

std::string ParseRect(const std::vector<std::string_view>& words, PictureRecipeFile& file, bool pictureStarted)
{
    if (!pictureStarted)
        return "\"rect\" before any good \"picture\" line";
    RecipeRect rect;
    int numbers[4] = {};
    if (std::string problem = ReadNumbersAndColour(words, 1, kRect, numbers, rect.colour); !problem.empty())
        return problem;
    rect.x = numbers[0];
    rect.y = numbers[1];
    rect.width = numbers[2];
    rect.height = numbers[3];
    // back() always has a picture here, because pictureStarted is true only after a successful
    // push.
    file.pictures.back().rects.push_back(rect);
    return {};
}

}  // namespace

PictureRecipeFile ParsePictureRecipes(std::string_view text)
{
    PictureRecipeFile file;
    // A bad picture line drops its rectangles with it, so that they never
    // land on the picture before.
    bool pictureStarted = false;
    // Blank and '#' lines are counted too, so each "line N" in a message matches the text's own
    // line numbering.
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // When no newline is left, find gives npos and min turns it into the end of the text, so
        // the last line is still read. A final newline ends the loop without an empty extra line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        start = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = tools::SplitAtBlanks(line);
        if (words.empty() || words[0].starts_with('#'))
            continue;
        std::string problem;
        if (words[0] == "picture") {
            problem = ParsePicture(words, file);
            pictureStarted = problem.empty();
        } else if (words[0] == "rect") {
            problem = ParseRect(words, file, pictureStarted);
        } else {
            // An unknown command leaves pictureStarted as it was, so later rect lines still go to
            // the current picture.
            problem = "unknown command " + Quoted(words[0]) + " (picture or rect)";
        }
        if (!problem.empty())
            file.errors.push_back("line " + std::to_string(lineNumber) + ": " + problem);
    }
    return file;
}

QImage RenderRecipe(const PictureRecipe& recipe)
{
    QImage image(recipe.width, recipe.height, QImage::Format_RGB32);
    for (int y = 0; y < recipe.height; ++y) {
        // Fills each row with the raw QRgb value, so every pixel is set exactly.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + recipe.width, recipe.background);
    }
    for (const RecipeRect& rect : recipe.rects) {
        // Only the right and bottom edges need clipping, since parsing keeps x and y at 0 or
        // above. For example, in a picture 100 wide, x 90 with width 20 gives right = 100 and
        // fills columns 90 to 99. An x at or past the width fills nothing.
        const int right = std::min(rect.x + rect.width, recipe.width);
        const int bottom = std::min(rect.y + rect.height, recipe.height);
        for (int y = rect.y; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = rect.x; x < right; ++x)
                row[x] = rect.colour;
        }
    }
    return image;
}

std::vector<QString> WriteRecipePictures(const PictureRecipeFile& recipes, const QString& gameFolder)
{
    std::vector<QString> failed;
    const QDir root(gameFolder);
    for (const PictureRecipe& recipe : recipes.pictures) {
        // Backslashes become '/' before the path is joined to the folder, so a recipe spelled
        // either way names the same file.
        const QString target = root.filePath(QString(recipe.path).replace('\\', '/'));
        // A failed write is recorded and the rest are still written; recipes.errors is not
        // consulted here.
        if (!WriteBmp24(RenderRecipe(recipe), target))
            failed.push_back(target);
    }
    return failed;
}

}  // namespace artgen
