/*
 * Tests the reading of animation files in two layers. The first is the parse of one frame
 * coordinate into a position, an optional frame-set size and a problem text. The second is the
 * loading of whole objects. The fixture writes a description, a data file, an animation file, a
 * frames file and a picture into the test folder, then creates the object. Warnings() and Boxes()
 * collect what the load reported, so each test checks the object's size or picture together with
 * exactly which mistakes were reported and whether any message box appeared.
 */
#include "engine/model/AnimationFiles.h"

#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Images.h"
#include "tests/engine/LoadingTestSupport.h"

using namespace GlobalVariables;

namespace {

// The expected values come from the table and its comments. Only "stable+0" differs by axis: it
// gives 0 on Y without a problem, and -1 with a problem on X. A lone number stays 32-bit
// ("70000"), while each part of a sum is 16-bit ("40000+1" gives 32768). Halves go down on X
// ("12.5" gives 12) and up on Y ("13.5" gives 14).
TEST(FrameCoordinate, Forms)
{
    struct Case {
        const char* line;
        FrameAxis axis;
        std::int32_t position;
        std::optional<std::int32_t> size;
        bool problem;
    };
    const FrameAxis X = FrameAxis::X;
    const FrameAxis Y = FrameAxis::Y;
    const Case cases[] = {
        {"stable", X, -1, std::nullopt, false},
        {"unstable", X, -1, std::nullopt, false},
        {"120", X, 120, std::nullopt, false},
        {"-5", X, -5, std::nullopt, false},
        {"12.5", X, 12, std::nullopt, false},
        {"13.5", Y, 14, std::nullopt, false},
        {"70000", X, 70000, std::nullopt, false},  // a single number is 32-bit
        {"stable+12", X, -12, std::nullopt, false},
        {"stable+1", X, -1, std::nullopt, false},
        {"40+8", X, 48, std::nullopt, false},
        {"40 + 8", Y, 48, std::nullopt, false},
        {"40000+1", X, 32768, std::nullopt, false},  // each part is 16-bit
        {"120/64", X, 120, 64, false},
        {"120\\64", Y, 120, 64, false},
        {"stable/64", X, -1, 64, false},
        {"Stable\\64", Y, -1, 64, false},
        {"120 /64", X, 120, 64, false},
        {"1+2/3", X, 0, 3, true},  // "/" comes first: "1+2" is no number
        {"stable+0", Y, 0, std::nullopt, false},
        // Faults: reported, read past.
        {"stable+0", X, -1, std::nullopt, true},
        {"STABLE+0.2", X, -1, std::nullopt, true},
        {"stable+", X, -1, std::nullopt, true},
        {"40+", X, 40, std::nullopt, true},
        {"120/", X, 120, 0, true},
        {"/", Y, 0, 0, true},
        {"left", X, 0, std::nullopt, true},
        {"", Y, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Each failing expectation names its line and axis, so one bad case in the table shows
        // which one it is.
        const FrameCoordinate coordinate = ParseFrameCoordinate(c.line, c.axis);
        const char* axis = c.axis == X ? " (X)" : " (Y)";
        EXPECT_EQ(coordinate.position, c.position) << c.line << axis;
        EXPECT_EQ(coordinate.frameSetSize, c.size) << c.line << axis;
        // A problem is reported as a non-empty text, and the text is printed when the flag
        // disagrees.
        EXPECT_EQ(!coordinate.problem.empty(), c.problem) << c.line << axis << ": " << coordinate.problem;
    }
}

class AnimationFiles : public loadingtest::LoadingTest {
protected:
    // The data file's second line points at anim.txt through the <CurrentDirectory> prefix, and
    // its other lines are "nothing". The description is a "button" named "o" that points at that
    // data file.
    GameObjectPtr LoadWithAnimation(const std::vector<std::string>& animationLines)
    {
        Write("\\Info\\o\\data.txt", {"nothing", "<CurrentDirectory>\\anim.txt", "nothing", "nothing", ""});
        Write("\\Info\\o\\anim.txt", animationLines);
        WriteDescription("\\Info\\o\\desc.txt", "button", "o", "<CurrentDirectory>\\data.txt");
        return Create("\\Info\\o\\desc.txt");
    }

    // In the animation file, the picture comes first, the frames file second, and any state lines
    // follow.
    GameObjectPtr LoadWithFrames(const std::vector<std::string>& frameLines,
                                 const std::vector<std::string>& states = {})
    {
        Write("\\Info\\o\\frames.txt", frameLines);
        std::vector<std::string> animation = {"<CurrentDirectory>\\pic.bmp", "<CurrentDirectory>\\frames.txt"};
        animation.insert(animation.end(), states.begin(), states.end());
        return LoadWithAnimation(animation);
    }

    // Every pixel gets the same colour, and the image is stored as a 24-bit BMP at the path the
    // animation lines name.
    void WritePicture(int width, int height, std::uint32_t colour = 0x00FF0000)
    {
        platform::Image image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
        const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(image);
        folder.Put("Info/o/pic.bmp", std::string(bytes.begin(), bytes.end()));
    }
};

// One frame record has nine lines: name, regions file ("nothing" here), X, Y, two "0" lines,
// width, height, and an empty line.
std::vector<std::string> Frame(const std::string& name, const std::string& x, const std::string& y,
                               const std::string& width, const std::string& height)
{
    return {name, "nothing", x, y, "0", "0", width, height, ""};
}

// The first frame decides the object's size, so the second frame's 300 and 7 values never show. A
// frame-set size after "/" or "\" wins. The frame's own 5 by 6 is used when neither coordinate has
// one, or when both are 0. With "10/0" and "20\40" the result is 0 by 40, not 5 by 40.
TEST_F(AnimationFiles, TheObjectTakesTheSizeOfTheFirstFrame)
{
    WritePicture(4, 4);
    struct Case {
        const char* x;
        const char* y;
        std::int16_t width;
        std::int16_t height;
    };
    const Case cases[] = {
        {"10/64", "20/40", 64, 40},
        {"10", "stable", 5, 6},
        {"10/0", "20\\40", 0, 40},  // the frame's own size counts only when both are 0
        {"10/0", "20\\0", 5, 6},
    };
    for (const Case& c : cases) {
        std::vector<std::string> frames = Frame(" first ", c.x, c.y, "5", "6");
        const std::vector<std::string> second = Frame("second", "1/300", "1/300", "7", "7");
        frames.insert(frames.end(), second.begin(), second.end());
        const GameObjectPtr object = LoadWithFrames(frames);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Getwidth(), c.width) << c.x << ' ' << c.y;
        EXPECT_EQ(object->Getheight(), c.height) << c.x << ' ' << c.y;
    }
    // A padded name such as " first " and every form above load without a single warning or box.
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AnimationFiles, AnObjectWithoutFramesIsTheWholeField)
{
    WritePicture(4, 4);
    // The braced list loads in order, so the first load runs before frames.txt exists. With a
    // "NOTHING" picture that file is not opened.
    for (const GameObjectPtr& object : {LoadWithAnimation({"NOTHING", "<CurrentDirectory>\\frames.txt", "walk", "100",
                                                           "loop", "nothing", "f1", "statedone"}),
                                        LoadWithFrames({})}) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Getwidth(), 800);
        EXPECT_EQ(object->Getheight(), 600);
    }
    // A picture line of "nothing" leaves the object without a picture handle.
    EXPECT_EQ(LoadWithAnimation({"nothing"})->GetPictureHandle(), 0);
    EXPECT_TRUE(Boxes().empty());  // the frames file of "nothing" is not opened
}

// "stable+0" on X is treated as stable. The load must not throw, and the one warning must name
// both the frames file and the quoted frame name.
TEST_F(AnimationFiles, StableZeroIsReadAsStableAndTheGameGoesOn)
{
    WritePicture(4, 4);
    GameObjectPtr object;
    EXPECT_NO_THROW(object = LoadWithFrames(Frame("walk1", "stable+0", "stable+0", "5", "6")));
    ASSERT_NE(object, nullptr);
    const auto warnings = Warnings("stable+0");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("frames.txt"), std::string::npos);
    EXPECT_NE(warnings[0].find("\"walk1\""), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

// Nine separate mistakes each give exactly one warning: "1/" without a size, "two" and "x" as
// numbers, a second "F1" that differs from "f1" only in case, the record "cut" that stops after
// three lines, the interval "fast", two empty frame-set lines, a second "WALK" that differs from
// "walk" only in case, and a file that ends inside "run". The size is 5 by 0 because the height
// "x" could not be read.
TEST_F(AnimationFiles, MalformedRecordsAreReportedOnceAndReadPast)
{
    WritePicture(4, 4);
    std::vector<std::string> frames = Frame("f1", "1/", "two", "5", "x");
    const std::vector<std::string> again = Frame("F1", "1", "1", "9", "9");
    frames.insert(frames.end(), again.begin(), again.end());
    frames.insert(frames.end(), {"cut", "nothing", "1"});
    const GameObjectPtr object =
        LoadWithFrames(frames, {"walk", "fast", "loop", "nothing", "f1 f1", "", "   ", "statedone",  //
                                "WALK", "10", "loop", "nothing", "statedone",                        //
                                "run", "10", "loop", "nothing", "f1"});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Getwidth(), 5);
    EXPECT_EQ(object->Getheight(), 0);
    EXPECT_EQ(Warnings("has no frame-set size").size(), 1u);
    EXPECT_EQ(Warnings("\"two\" is not a number").size(), 1u);
    EXPECT_EQ(Warnings("height \"x\" is not a number").size(), 1u);
    EXPECT_EQ(Warnings("second frame \"F1\"").size(), 1u);
    EXPECT_EQ(Warnings("ends inside the record \"cut\"").size(), 1u);
    EXPECT_EQ(Warnings("interval of animation walk").size(), 1u);
    // Two empty frame-set lines of one animation are one mistake, told once.
    EXPECT_EQ(Warnings("empty frame-set line").size(), 1u);
    EXPECT_EQ(Warnings("second animation \"WALK\"").size(), 1u);
    EXPECT_EQ(Warnings("inside animation \"run\"").size(), 1u);
    EXPECT_EQ(Warnings().size(), 9u);
    EXPECT_TRUE(Boxes().empty());
}

// r1 starts with "Nothing", so its remaining lines are ignored without a warning. In r2, "10.5" is
// accepted as a corner but "x" is not, and "lone" starts a record that never completes. A missing
// regions file shows a box instead of a warning.
TEST_F(AnimationFiles, RegionsFiles)
{
    WritePicture(4, 4);
    Write("\\Info\\o\\r1.txt", {"Nothing", "head", "1", "2"});
    Write("\\Info\\o\\r2.txt", {"head", "0", "0", "10.5", "x", "lone"});
    std::vector<std::string> frames = Frame("a", "1", "1", "5", "6");
    frames[1] = "<CurrentDirectory>\\r1.txt";
    std::vector<std::string> second = Frame("b", "1", "1", "5", "6");
    second[1] = "<CurrentDirectory>\\r2.txt";
    frames.insert(frames.end(), second.begin(), second.end());
    std::vector<std::string> third = Frame("c", "1", "1", "5", "6");
    third[1] = "<CurrentDirectory>\\gone.txt";
    frames.insert(frames.end(), third.begin(), third.end());
    ASSERT_NE(LoadWithFrames(frames), nullptr);
    // r1 says "nothing"; r2 has one region with a bad corner and a lone name.
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings("region \"head\": Y2 \"x\" is not a number").size(), 1u);
    EXPECT_EQ(Warnings("ends inside the record \"lone\"").size(), 1u);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File " + Shown("\\Info\\o\\gone.txt") + " not found");
}

// In window mode the picture becomes a GDI handle whose pixel at (2,1) keeps the written colour.
// Release(true) must free that handle so the live GDI count returns to its earlier value.
TEST_F(AnimationFiles, PictureInWindowMode)
{
    WritePicture(3, 2, 0x00102030);
    const std::size_t handlesBefore = platform::LiveGdiObjectCount();
    GameObjectPtr object = LoadWithFrames(Frame("f", "0", "0", "3", "2"));
    ASSERT_NE(object->GetPictureHandle(), 0);
    EXPECT_EQ(platform::GetPixel(object->GetPictureHandle(), 2, 1), platform::ColorRefFromXrgb(0x00102030));
    EXPECT_EQ(object->GetPictureName(), "\\Info\\o\\pic.bmp");
    EXPECT_EQ(object->GetDirectDrawingSurface(), nullptr);
    object->Release(true);
    EXPECT_EQ(platform::LiveGdiObjectCount(), handlesBefore);

    // An unreadable picture gives one warning and a zero handle, not a box.
    folder.Put("Info/o/pic.bmp", "not a picture");
    object = LoadWithFrames(Frame("f", "0", "0", "3", "2"));
    EXPECT_EQ(object->GetPictureHandle(), 0);  // never hit, draws nothing
    EXPECT_EQ(Warnings("pic.bmp: cannot be loaded").size(), 1u);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(Boxes().empty());
}

// In DirectDraw mode the picture goes only into a surface with the picture's size and the
// transparent colour as its colour key, and no GDI object stays alive.
TEST_F(AnimationFiles, PictureInDirectDrawMode)
{
    g_bUseDirectX = true;
    g_ptrDirectDraw = std::make_shared<platform::DirectDraw7>();
    g_nTransparentColor = 0x00C8C8C8;
    WritePicture(3, 2);
    const std::size_t handlesBefore = platform::LiveGdiObjectCount();
    GameObjectPtr object = LoadWithFrames(Frame("f", "0", "0", "3", "2"));
    const auto surface = object->GetDirectDrawingSurface();
    ASSERT_NE(surface, nullptr);
    platform::DDSurfaceDesc2 desc;
    surface->GetSurfaceDesc(desc);
    EXPECT_EQ(desc.width, 3);
    EXPECT_EQ(desc.height, 2);
    EXPECT_TRUE(surface->HasColorKey());
    EXPECT_EQ(surface->ColorKey(), 0x00C8C8C8u);
    // The picture lives only in the surface.
    EXPECT_EQ(object->GetPictureHandle(), 0);
    EXPECT_EQ(platform::LiveGdiObjectCount(), handlesBefore);

    // A missing picture leaves no surface and gives one "cannot be loaded" warning.
    object = LoadWithAnimation({"<CurrentDirectory>\\missing.bmp", "nothing"});
    EXPECT_EQ(object->GetDirectDrawingSurface(), nullptr);
    EXPECT_EQ(Warnings("missing.bmp: cannot be loaded").size(), 1u);

    // The global picture table is never filled.
    object = LoadWithAnimation({"globalpicture_hand", "nothing"});
    EXPECT_EQ(object->GetDirectDrawingSurface(), nullptr);
    EXPECT_EQ(Warnings().size(), 1u);
    // Dropping the shared DirectDraw object here keeps it out of later tests.
    g_ptrDirectDraw.reset();
}

}  // namespace
