#include "tools/soak/CraftedObjects.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace soak {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHall = "Info/screens/floor1hall1";
// The door the crafted ones are copies of.
constexpr const char* kModel = "patientroomdoor";

struct CraftedDoor {
    const char* name;
    const char* placement;  // the preferences of its children-file line
    std::string (*script)();
};

std::string DeepScript()
{
    constexpr int kDepth = 20000;
    std::string text;
    for (int i = 0; i < kDepth; ++i)
        text += "if action = *mouseclick\r\n";
    text += "mtp cs_floor1room1\r\n";
    for (int i = 0; i < kDepth; ++i)
        text += "endif\r\n";
    return text;
}

std::string SelfMessageScript()
{
    const std::string line = "mtp toobj_echodoor_runscript_press\r\n";
    return "begin\r\n" + line + line + "end\r\n";
}

// In the free space right of the hall's doors, left of the doctor.
constexpr CraftedDoor kDoors[] = {
    {"knotdoor", "xpos_530 ypos_0", &DeepScript},
    {"echodoor", "xpos_530 ypos_250", &SelfMessageScript},
};

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string PlantDoor(const fs::path& hall, const CraftedDoor& door)
{
    const fs::path folder = hall / door.name;
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(hall / kModel, folder, fs::copy_options::recursive, error);
    if (error)
        return "cannot copy " + (hall / kModel).string() + ": " + error.message();
    const std::string description = std::string("button\r\n") + door.name +
                                    "\r\n0\r\n0\r\n140\r\n240\r\n<CurrentDirectory>\\data.txt\r\nnothing\r\n\r\n";
    if (!WriteText(folder / "desc.txt", description) || !WriteText(folder / "press.txt", door.script()))
        return "cannot write the crafted door " + folder.string();
    return {};
}

}  // namespace

std::string PlantCraftedObjects(const std::string& gameFolder)
{
    const fs::path hall = fs::path(gameFolder) / kHall;
    if (!fs::is_directory(hall / kModel))
        return (hall / kModel).string() + " is missing";
    std::string children = ReadText(hall / "children.txt");
    if (!children.empty() && children.back() != '\n')
        children += "\r\n";
    for (const CraftedDoor& door : kDoors) {
        if (std::string problem = PlantDoor(hall, door); !problem.empty())
            return problem;
        children += std::string("<CurrentDirectory>\\") + door.name + "\\desc.txt " + door.placement + "\r\n";
    }
    if (!WriteText(hall / "children.txt", children))
        return "cannot write " + (hall / "children.txt").string();
    return {};
}

bool IsReportOnCraftedObjects(std::string_view line)
{
    if (!line.starts_with("tumblewick: "))
        return false;
    for (const CraftedDoor& door : kDoors)
        if (line.find(door.name) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace soak
