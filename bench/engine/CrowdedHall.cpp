/*
 * Adds copies of the hall's tool room door to a demo folder. Each copy gets a folder holding the
 * door's files, a desc.txt whose second line is renamed to the copy's name and, when the picture
 * is shared, an anim.txt whose first line points at the original picture. A line is appended for
 * each copy to the hall's children.txt, placing it where PlaceOfDoor puts it.
 */
#include "bench/engine/CrowdedHall.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

namespace {

// The door's files by line; the second line of its description is its name,
// the first of its animation file its picture.
std::vector<std::string> LinesOf(const fs::path& file)
{
    // An unreadable file throws instead of giving an empty list.
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines)
{
    // The stream is checked only after all the writes, so one check covers both a failed open and
    // a failed write.
    std::ofstream out(file);
    for (const std::string& line : lines)
        out << line << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Two bands of doors, 140 by 240 each: x 0 to 80 (reaching 220) and 600 to
// 660 (from 600), y 0 to 360; the mouse of the benchmarks stays between.
struct Place {
    int x;
    int y;
};

// Even indices go to the left band and odd ones to the right: index 5 gives inBand 2, x = 600 + 14
// = 614 and y = 26.
Place PlaceOfDoor(int index)
{
    const int inBand = index / 2;
    const int x = index % 2 == 0 ? (inBand * 7) % 81 : 600 + (inBand * 7) % 61;
    return {x, (inBand * 13) % 361};
}

}  // namespace

void AddCrowdToHall(const fs::path& demoFolder, int doors, CrowdPictures pictures)
{
    const fs::path hall = demoFolder / "Info" / "screens" / "floor1hall1";
    const fs::path door = hall / "toolroomdoor";
    // The file is opened in append mode, so the hall's own children stay listed ahead of the
    // crowd.
    std::ofstream children(hall / "children.txt", std::ios::app);
    for (int i = 0; i < doors; ++i) {
        char name[32];
        // The number is zero-padded to four digits, for example crowddoor0007.
        std::snprintf(name, sizeof name, "crowddoor%04d", i);
        const fs::path folder = hall / name;
        fs::create_directories(folder);
        // picture.bmp is copied only when each door has its own, and existing copies are
        // overwritten so a rerun on the same folder does not fail.
        for (const fs::directory_entry& file : fs::directory_iterator(door))
            if (file.path().filename() != "picture.bmp" || pictures == CrowdPictures::OwnEach)
                fs::copy_file(file.path(), folder / file.path().filename(), fs::copy_options::overwrite_existing);
        std::vector<std::string> description = LinesOf(door / "desc.txt");
        // at(1) throws if the description has fewer than two lines.
        description.at(1) = name;
        WriteLines(folder / "desc.txt", description);
        if (pictures == CrowdPictures::SharedOne) {
            std::vector<std::string> animation = LinesOf(door / "anim.txt");
            animation.at(0) = "\\Info\\screens\\floor1hall1\\toolroomdoor\\picture.bmp";
            WriteLines(folder / "anim.txt", animation);
        }
        const Place place = PlaceOfDoor(i);
        children << "<CurrentDirectory>\\" << name << "\\desc.txt xpos_" << place.x << " ypos_" << place.y << '\n';
    }
    // Checked once after the loop, this catches a failure of any appended line.
    if (!children)
        throw std::runtime_error("cannot write the hall's children");
}

}  // namespace bench
