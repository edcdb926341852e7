// The elevator's buttons, read from the demo's data: while the photo is on,
// the figure the engine draws beside the pointer hides no button while the
// hand is on another one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/demo/DemoDataFiles.h"

namespace {

using namespace demodata;

struct Box {
    int left, top, width, height;

    bool Overlaps(const Box& other) const
    {
        return left < other.left + other.width && other.left < left + width && top < other.top + other.height &&
               other.top < top + height;
    }
};

// The width and height lines of an object's description.
Box SizeOf(const fs::path& folder)
{
    const std::vector<std::string> desc = Lines(folder / "desc.txt");
    return {0, 0, std::stoi(desc.at(4)), std::stoi(desc.at(5))};
}

// The number after a preference word ("xpos_230") on a children line.
int Preference(const std::string& line, const std::string& word)
{
    const std::size_t at = line.find(word + "_");
    return at == std::string::npos ? 0 : std::stoi(line.substr(at + word.size() + 1));
}

std::vector<Box> ElevatorButtons()
{
    std::vector<Box> buttons;
    for (const std::string& line : Lines(kScreens / "elevator" / "children.txt")) {
        if (!line.starts_with("<CurrentDirectory>"))
            continue;
        const fs::path folder = DataPath(line.substr(0, line.find(' ')), kScreens / "elevator").parent_path();
        Box box = SizeOf(folder);
        box.left = Preference(line, "xpos");
        box.top = Preference(line, "ypos");
        buttons.push_back(box);
    }
    return buttons;
}

// The engine draws the figure with its top left 82 pixels left of and 50
// above the pointer (docs/data-format.md, the photo's pictures).
constexpr int kFigureLeftOfPointer = 82;
constexpr int kFigureAbovePointer = 50;

TEST(DemoElevator, ThePhotoFigureHidesNoButtonWhileTheHandIsOnAnother)
{
    const std::vector<Box> buttons = ElevatorButtons();
    ASSERT_EQ(buttons.size(), 2u);
    const Box figure = SizeOf(kGlobalReferences / "objects" / "personcursor");
    for (std::size_t on = 0; on < buttons.size(); ++on) {
        const Box& pressed = buttons[on];
        for (int x = pressed.left; x < pressed.left + pressed.width; ++x) {
            for (int y = pressed.top; y < pressed.top + pressed.height; ++y) {
                const Box drawn{x - kFigureLeftOfPointer, y - kFigureAbovePointer, figure.width, figure.height};
                for (std::size_t other = 0; other < buttons.size(); ++other)
                    ASSERT_FALSE(other != on && drawn.Overlaps(buttons[other]))
                        << "the hand at (" << x << ", " << y << ") on button " << on + 1 << " hides button "
                        << other + 1;
            }
        }
    }
}

}  // namespace
