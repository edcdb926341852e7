#pragma once
// A small game for the harness's front-end mode with every window's buttons
// as flat pictures (the normal ones dark grey, the lit ones light grey), the
// doctor's suit, and photos to pick: photo.bmp of 100 by 60 whose pixel
// (x, y) is (x, y, 100) and large.bmp of 1000 by 600.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"

namespace frontendgame {

struct Art {
    const char* name;
    int width;
    int height;
};

inline constexpr Art kArt[] = {
    {"play", 265, 97},      {"moregames", 265, 97}, {"options", 265, 97}, {"personalize", 265, 97}, {"ok", 265, 97},
    {"minimise", 33, 33},   {"maximise", 33, 33},   {"close", 33, 33},    {"previous1", 153, 65},   {"next1", 137, 65},
    {"select", 273, 105},   {"previous2", 153, 65}, {"next2", 153, 65},   {"undo", 153, 65},        {"clear", 153, 65},
    {"previous3", 137, 65}, {"next3", 129, 65},     {"up", 89, 49},       {"right", 89, 49},        {"down", 89, 49},
    {"left", 81, 49},       {"done", 153, 65},
};

inline constexpr const char* kPerson = "Info/GlobalReferences/images/person/";
inline constexpr std::uint32_t kNormalArt = 0x404040u;
inline constexpr std::uint32_t kLitArt = 0x808080u;

inline std::string Flat(int width, int height, std::uint32_t xrgb)
{
    return bmpfixtures::Bmp24(width, height,
                              std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), xrgb));
}

using Lines = std::vector<std::string>;

class FrontEndGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy(std::filesystem::path(TW_FIXTURES_DIR) / "minimal-game", Game(),
                              std::filesystem::copy_options::recursive);
        for (const Art& art : kArt) {
            Put(std::string("Info/FrontEnd/") + art.name + ".bmp", Flat(art.width, art.height, kNormalArt));
            Put(std::string("Info/FrontEnd/") + art.name + "_lit.bmp", Flat(art.width, art.height, kLitArt));
        }
        Put(std::string(kPerson) + "doctorsuit.bmp", Flat(64, 96, 0x0000FFu));
        std::vector<std::uint32_t> photo;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                photo.push_back((std::uint32_t(x) << 16) | (std::uint32_t(y) << 8) | 100u);
        folder.Put("photo.bmp", bmpfixtures::Bmp24(100, 60, photo));
        std::vector<std::uint32_t> large;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 1000; ++x)
                large.push_back((std::uint32_t(x % 256) << 16) | (std::uint32_t(y % 256) << 8) | 7u);
        folder.Put("large.bmp", bmpfixtures::Bmp24(1000, 600, large));
    }

    std::string Game() const { return folder.Path() + "/game"; }
    void Put(const std::string& name, const std::string& bytes) const { folder.Put("game/" + name, bytes); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(std::filesystem::path(Game()) / name); }
    // A file of the game folder, or nothing when there is none.
    std::optional<std::string> GameFile(const std::string& name) const
    {
        if (!Exists(name))
            return std::nullopt;
        return folder.Get("game/" + name);
    }

    // Plays the script from the launcher, snapshots into the temporary
    // folder; answers the harness's exit status.
    int Run(const std::string& script, const std::string& extra = "")
    {
        folder.Put("script.txt", script);
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --front-end --game '" + Game() +
                                    "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                                    "/trace.txt' --snapshot-dir '" + folder.Path() + "' " + extra + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Lines Trace() const
    {
        Lines lines;
        std::istringstream text(folder.Get("trace.txt"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // The trace's lines that start with one of the prefixes, in order.
    Lines TraceOf(std::initializer_list<const char*> prefixes) const
    {
        Lines picked;
        for (const std::string& line : Trace())
            for (const char* prefix : prefixes)
                if (line.rfind(prefix, 0) == 0)
                    picked.push_back(line);
        return picked;
    }

    platform::testing::TempFolder folder;
};

}  // namespace frontendgame
