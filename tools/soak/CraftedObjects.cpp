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

// The arcade door: each click on it sends the player into the next of the
// demo's four sub-games, so that random play keeps entering and leaving them.
// A state a game; the state changes before the screen does, so that the
// hall's memento keeps it.
struct ArcadeStop {
    const char* state;
    const char* screen;
};
constexpr ArcadeStop kArcadeStops[] = {
    {"default", "bricksscreen"},
    {"puzzle", "puzzlescreen"},
    {"germs", "germscreen"},
    {"shooter", "shooterscreen"},
};
constexpr const char* kArcadeDoor = "arcadedoor";
// One in each hall and one in the elevator, so that a visit there often
// leads into a game: in the first hall right of the crafted doors, above the
// doctor; in the second where the first has its tool room door; in the
// elevator on its left panel.
struct ArcadePlace {
    const char* screen;
    const char* placement;
};
constexpr ArcadePlace kArcadePlaces[] = {
    {"Info/screens/floor1hall1", "xpos_672 ypos_40"},
    {"Info/screens/floor2hall1", "xpos_210 ypos_180"},
    {"Info/screens/elevator", "xpos_60 ypos_100"},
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

// A copy of the first hall's model door named name in the screen's folder,
// with its description written; answers what went wrong, or nothing.
std::string CopyModelDoor(const fs::path& screen, const std::string& name)
{
    const fs::path model = screen.parent_path() / fs::path(kHall).filename() / kModel;
    const fs::path folder = screen / name;
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(model, folder, fs::copy_options::recursive, error);
    if (error)
        return "cannot copy " + model.string() + ": " + error.message();
    const std::string description =
        "button\r\n" + name + "\r\n0\r\n0\r\n140\r\n240\r\n<CurrentDirectory>\\data.txt\r\nnothing\r\n\r\n";
    if (!WriteText(folder / "desc.txt", description))
        return "cannot write " + (folder / "desc.txt").string();
    return {};
}

std::string PlantDoor(const fs::path& hall, const CraftedDoor& door)
{
    if (std::string problem = CopyModelDoor(hall, door.name); !problem.empty())
        return problem;
    if (!WriteText(hall / door.name / "press.txt", door.script()))
        return "cannot write the crafted door " + (hall / door.name).string();
    return {};
}

// The model door with a state and a script a sub-game: each script goes on
// to the next state, then into its game.
std::string PlantArcadeDoor(const fs::path& screen)
{
    if (std::string problem = CopyModelDoor(screen, kArcadeDoor); !problem.empty())
        return problem;
    const fs::path folder = screen / kArcadeDoor;
    std::string states;
    std::string scripts;
    constexpr std::size_t kStops = std::size(kArcadeStops);
    for (std::size_t i = 0; i < kStops; ++i) {
        const ArcadeStop& stop = kArcadeStops[i];
        const std::string state = stop.state;
        states += state + "\r\nnothing\r\nstill\r\n" + state + "\r\n-\r\n-\r\n";
        scripts += state + "\r\n<CurrentDirectory>\\" + state + ".txt\r\n-\r\n";
        const std::string script = std::string("if action = *mouseclick\r\nchange ") +
                                   kArcadeStops[(i + 1) % kStops].state + "\r\nmtp subgame_" + stop.screen +
                                   "\r\nendif\r\n";
        if (!WriteText(folder / (state + ".txt"), script))
            return "cannot write the arcade door " + folder.string();
    }
    if (!WriteText(folder / "states.txt", states) || !WriteText(folder / "scripts.txt", scripts))
        return "cannot write the arcade door " + folder.string();
    return {};
}

// The children file of the screen with the lines added.
std::string AddChildren(const fs::path& screen, const std::string& lines)
{
    std::string children = ReadText(screen / "children.txt");
    if (!children.empty() && children.back() != '\n')
        children += "\r\n";
    if (!WriteText(screen / "children.txt", children + lines))
        return "cannot write " + (screen / "children.txt").string();
    return {};
}

std::string ChildLine(const std::string& name, const std::string& placement)
{
    return "<CurrentDirectory>\\" + name + "\\desc.txt " + placement + "\r\n";
}

}  // namespace

std::string PlantCraftedObjects(const std::string& gameFolder)
{
    const fs::path game(gameFolder);
    if (!fs::is_directory(game / kHall / kModel))
        return (game / kHall / kModel).string() + " is missing";
    std::string lines;
    for (const CraftedDoor& door : kDoors) {
        if (std::string problem = PlantDoor(game / kHall, door); !problem.empty())
            return problem;
        lines += ChildLine(door.name, door.placement);
    }
    if (std::string problem = AddChildren(game / kHall, lines); !problem.empty())
        return problem;
    for (const ArcadePlace& place : kArcadePlaces) {
        if (std::string problem = PlantArcadeDoor(game / place.screen); !problem.empty())
            return problem;
        if (std::string problem = AddChildren(game / place.screen, ChildLine(kArcadeDoor, place.placement));
            !problem.empty())
            return problem;
    }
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
