/*
 * Loads every picture that one frame of the busiest demo screen draws, in drawing order, and
 * prepares each one for drawing into a back surface of the requested pixel format. The placement
 * table gives each picture's file, the size of the part drawn and where it goes. LoadPicture reads
 * and decodes one file and throws if that fails. LoadBusiestFrame walks the table, converts each
 * whole picture into the format, and records the colour key encoded in that same format.
 */
#include "bench/DemoSprites.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/graphics/Images.h"

namespace bench {

namespace {

// The colour key is given as XRGB so that it can be encoded into whichever format the frame is
// loaded in.
constexpr std::uint32_t kGreyKeyXrgb = 0x00C8C8C8u;

// The width and height are the part drawn, measured from the picture's top-left corner; x and y
// are where it goes on the frame.
struct SpritePlace {
    const char* file;
    int width;
    int height;
    int x;
    int y;
};

// In drawing order: the screen and its children, then the tool bar strip
// with its scroll buttons and the two tools it starts with, then the cursor.
constexpr SpritePlace kBusiestFrame[] = {
    {"Info/screens/floor1emptyroom/picture.bmp", 800, 600, 0, 0},
    {"Info/screens/floor1emptyroom/halldoor/picture.bmp", 120, 240, 20, 190},
    {"Info/screens/floor1emptyroom/antiseptant/picture.bmp", 80, 80, 180, 152},
    {"Info/screens/floor1emptyroom/fleapowder/picture.bmp", 80, 80, 272, 152},
    {"Info/screens/floor1emptyroom/footandmouthvaccine/picture.bmp", 80, 80, 364, 152},
    {"Info/screens/floor1emptyroom/fleacollar/picture.bmp", 80, 80, 456, 152},
    {"Info/screens/floor1emptyroom/calciumshot/picture.bmp", 80, 80, 548, 152},
    {"Info/screens/floor1emptyroom/rabiesvaccine/picture.bmp", 80, 80, 180, 302},
    {"Info/screens/floor1emptyroom/antibiotic/picture.bmp", 80, 80, 272, 302},
    {"Info/screens/floor1emptyroom/grapes/picture.bmp", 80, 80, 364, 302},
    {"Info/screens/floor1emptyroom/bandage/picture.bmp", 80, 80, 456, 302},
    {"Info/screens/floor1emptyroom/thermometer/picture.bmp", 80, 80, 548, 302},
    {"Info/GlobalReferences/objects/doctor/picture.bmp", 110, 170, 680, 300},
    {"Info/screens/tools/picture.bmp", 800, 600, 0, 0},
    {"Info/screens/tools/toolleft/picture.bmp", 40, 76, 4, 520},
    {"Info/screens/tools/toolright/picture.bmp", 40, 76, 756, 520},
    {"Info/GlobalReferences/objects/handtool/picture.bmp", 76, 76, 60, 520},
    {"Info/GlobalReferences/objects/medicalbooktool/picture.bmp", 76, 76, 146, 520},
    {"Info/GlobalReferences/objects/handcursor/picture.bmp", 56, 56, 400, 300},
};

platform::Image LoadPicture(const std::string& path)
{
    // A missing or unreadable file leaves the stream failed without reaching end of file, and the
    // check below catches that.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto image = platform::DecodeImage(bytes);
    // The decoded image is dropped when the read stopped for any reason other than end of file, so
    // a failed read is never used even if decoding returned something.
    if (!in.good() && !in.eof())
        image.reset();
    if (!image)
        throw std::runtime_error("cannot read the picture " + path + " (build the demo_game target)");
    // Moves the pixels out of the optional rather than copying them.
    return std::move(*image);
}

}  // namespace

FrameSprites LoadBusiestFrame(platform::PixelFormat format)
{
    FrameSprites frame;
    frame.format = format;
    // Encoded once here so that every sprite's key comparison matches its pixels' format.
    frame.key = platform::EncodeXrgb(format, kGreyKeyXrgb);
    for (const SpritePlace& place : kBusiestFrame) {
        const platform::Image image = LoadPicture(std::string(TW_DEMO_GAME_DIR) + "/" + place.file);
        DrawnSprite sprite;
        sprite.file = place.file;
        // The whole decoded picture is converted, not only the drawn part; the frame rectangle
        // below picks out what is drawn.
        sprite.pixels = platform::Surface(image.width, image.height, format);
        sprite.pixels.CopyFromXrgb(image.pixels.data(), image.width, image.height, image.width);
        // The drawn part always starts at the picture's origin, for example the doctor's 110 by
        // 170 corner placed at (680, 300).
        sprite.frame = {0, 0, place.width, place.height};
        sprite.x = place.x;
        sprite.y = place.y;
        frame.sprites.push_back(std::move(sprite));
    }
    return frame;
}

}  // namespace bench
