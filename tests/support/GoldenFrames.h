#pragma once
// Golden frames: snapshots of the replay harness compared pixel for pixel with
// frames kept in the tree. A BMP snapshot of the game is 1.4 MB, so a golden
// is kept run-length coded: runs of five bytes, a 16-bit little-endian count
// and the colour as R, G, B, top row first. The frame's size is the
// snapshot's; the golden only has to hold as many pixels.
//
// TW_UPDATE_GOLDENS=1 rewrites the goldens (and the expected traces of the
// tests that use ExpectSameText) from the runs instead of comparing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace goldens {

bool Updating();

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A frame as 0xRRGGBB pixels, top row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const Frame&) const = default;
};

// The pixels of a 24-bit uncompressed BMP, bottom-up or top-down; nothing
// when the file is not one.
std::optional<Frame> DecodeSnapshot(const std::string& bmp);

std::string EncodeRuns(const std::vector<std::uint32_t>& pixels);
// Nothing when the runs are damaged or hold more than most pixels.
std::optional<std::vector<std::uint32_t>> DecodeRuns(const std::string& runs, std::size_t most);

// A rectangle of a frame, right and bottom excluded.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The snapshot file against the golden. With areas given, only the pixels
// inside them count (a window's text and standard controls follow the fonts
// installed); the golden then keeps black elsewhere, so that regenerating it
// on another machine changes nothing. A differing snapshot is kept under the
// system's temporary folder to be looked at, and the failure names it.
void ExpectFrame(const std::filesystem::path& snapshot, const std::filesystem::path& golden,
                 const std::vector<Area>& only = {});

// A text file of the run against its expected copy, line for line, the first
// difference named by its line.
void ExpectSameText(const std::filesystem::path& actual, const std::filesystem::path& expected);

}  // namespace goldens
