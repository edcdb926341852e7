#pragma once
// A small fixture game played through the replay harness: the game copied
// from tests/fixtures, its pictures painted in plain colours, the harness run
// on a script, and the trace and snapshots read back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"

namespace fixturegame {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

constexpr std::uint32_t kKey = 0xC8C8C8;  // the sprites' transparent grey

// The size of the pictures whose animation file has this name in it.
struct PictureSize {
    const char* animation;
    int width, height, frames;
};

// The colours of each object's frames, by the object's folder name, in frame
// order; objects not listed get two greys.
using Colours = std::map<std::string, std::vector<std::uint32_t>>;
// A last say over one pixel of an object's picture.
using Touch = std::function<std::uint32_t(const std::string& object, int x, int y, std::uint32_t colour)>;

// Every object's picture.bmp beside its data.txt, its frames side by side.
inline void PaintPictures(const fs::path& game, const std::vector<PictureSize>& sizes, const Colours& colours,
                          const Touch& touch = {})
{
    for (const auto& entry : fs::recursive_directory_iterator(game / "Info")) {
        if (entry.path().filename() != "data.txt")
            continue;
        std::ifstream data(entry.path());
        std::string line;
        std::getline(data, line);
        std::getline(data, line);
        const auto size = std::find_if(sizes.begin(), sizes.end(), [&line](const PictureSize& s) {
            return line.find(s.animation) != std::string::npos;
        });
        if (size == sizes.end())
            continue;
        const std::string name = entry.path().parent_path().filename().string();
        const auto found = colours.find(name);
        const std::vector<std::uint32_t> frameColours =
            found != colours.end() ? found->second : std::vector<std::uint32_t>{0x323232, 0x5A5A5A};
        const int width = size->width * size->frames;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * size->height));
        for (int y = 0; y < size->height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t colour = frameColours[std::min<std::size_t>(static_cast<std::size_t>(x / size->width),
                                                                          frameColours.size() - 1)];
                if (touch)
                    colour = touch(name, x, y, colour);
                pixels[static_cast<std::size_t>(y * width + x)] = colour;
            }
        std::ofstream(entry.path().parent_path() / "picture.bmp", std::ios::binary)
            << bmpfixtures::Bmp24(width, size->height, pixels);
    }
}

// A 24-bit bottom-up 800 by 600 snapshot's pixel as 0xRRGGBB.
inline std::uint32_t PixelOf(const std::string& bmp, int x, int y)
{
    if (bmp.size() < 54)
        return 0xFFFFFFFFu;
    const int height = 600, rowBytes = 800 * 3;
    const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * rowBytes + 3 * x);
    if (at + 2 >= bmp.size())
        return 0xFFFFFFFFu;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[i])); };
    return byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
}

class FixtureGameTest : public ::testing::Test {
protected:
    // Copies the fixture game of that folder name.
    void CopyGame(const std::string& fixture)
    {
        fs::copy(fs::path(TW_FIXTURES_DIR) / fixture, Game(), fs::copy_options::recursive);
    }

    std::string Game() const { return folder.Path() + "/game"; }
    std::string GameFile(const std::string& name) const { return folder.Get("game/" + name); }
    bool GameHas(const std::string& name) const { return fs::exists(fs::path(Game()) / name); }

    // Runs the harness on the script and answers its exit status; its
    // standard error is kept for Errors().
    int Run(const std::string& script, const std::string& game = "", const std::string& extra = "")
    {
        folder.Put("script.txt", script);
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + (game.empty() ? Game() : game) +
                                    "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                                    "/trace.txt' --snapshot-dir '" + folder.Path() + "' " + extra + " 2>'" +
                                    folder.Path() + "/stderr.txt'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The trace lines that start with one of the kinds.
    Lines TraceLines(const Lines& kinds) const
    {
        Lines lines;
        std::istringstream trace(folder.Get("trace.txt"));
        for (std::string line; std::getline(trace, line);)
            for (const std::string& kind : kinds)
                if (line == kind || line.starts_with(kind + " ")) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }

    // The trace's message and screen lines.
    Lines Road() const { return TraceLines({"message", "screen", "end"}); }

    std::string Snapshot(const std::string& name) const { return folder.Get(name); }
    std::string Errors() const { return folder.Get("stderr.txt"); }

    platform::testing::TempFolder folder;
};

}  // namespace fixturegame
