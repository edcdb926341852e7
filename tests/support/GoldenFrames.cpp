/*
 * Checks test output against golden files. ExpectFrame reads a 24-bit BMP snapshot and zeroes
 * every pixel outside the given areas. It then either writes the pixels as run-length data or
 * compares them with the stored runs, reporting the number of differing pixels and the first one,
 * and keeping a copy of the snapshot. ExpectSameText compares two text files line by line. Both
 * helpers rewrite the golden file from the actual output instead when TW_UPDATE_GOLDENS is "1".
 */
#include "support/GoldenFrames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace goldens {

bool Updating()
{
    const char* update = std::getenv("TW_UPDATE_GOLDENS");
    return update && std::string(update) == "1";
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

namespace {

std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Little-endian, so the byte at at+3 is the highest; the bytes 36 00 00 00 read as 54.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool Inside(const std::vector<Area>& areas, int x, int y)
{
    for (const Area& area : areas)
        if (x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.height)
            return true;
    return false;
}

}  // namespace

std::optional<Frame> DecodeSnapshot(const std::string& bmp)
{
    // 54 bytes cover the BMP file and info headers, which hold the pixel offset at 10, the width
    // at 18, the height at 22, the bit count at 28 and the compression at 30.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return std::nullopt;
    const std::size_t offset = Le32(bmp, 10);
    const auto width = static_cast<std::int32_t>(Le32(bmp, 18));
    const auto height = static_cast<std::int32_t>(Le32(bmp, 22));
    const unsigned bits = static_cast<unsigned char>(bmp[28]) | static_cast<unsigned char>(bmp[29]) << 8;
    // Only uncompressed 24-bit pictures are accepted, with a width of 1 to 8192 and a nonzero
    // height of at most 8192 in size. A negative height means the rows are stored top first.
    if (bits != 24 || Le32(bmp, 30) != 0 || width <= 0 || height == 0 || width > 8192 || height > 8192 ||
        height < -8192)
        return std::nullopt;
    const bool bottomUp = height > 0;
    Frame frame{width, bottomUp ? height : -height, {}};
    // Each row is padded to a multiple of four bytes, so a width of 5 needs 15 bytes, which rounds
    // up to 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // Rejects a file too short for its rows before any pixel is read.
    if (offset + rowBytes * static_cast<std::size_t>(frame.height) > bmp.size())
        return std::nullopt;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        // In a bottom-up file, row y of the frame is file row height - 1 - y.
        const std::size_t row = offset + rowBytes * static_cast<std::size_t>(bottomUp ? frame.height - 1 - y : y);
        for (int x = 0; x < frame.width; ++x) {
            const std::size_t at = row + 3 * static_cast<std::size_t>(x);
            auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[i])); };
            // BMP stores blue, green, red; they are packed here as red << 16 | green << 8 | blue.
            frame.pixels[static_cast<std::size_t>(y) * frame.width + x] =
                byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
        }
    }
    return frame;
}

std::string EncodeRuns(const std::vector<std::uint32_t>& pixels)
{
    std::string runs;
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t count = 1;
        // A run is capped at 0xFFFF so that its count fits in two bytes, and longer runs are
        // split. Each run takes five bytes: the count low then high, then red, green and blue.
        // Three pixels of one colour followed by one of another take 10 bytes.
        while (i + count < pixels.size() && count < 0xFFFF && pixels[i + count] == pixels[i])
            ++count;
        const std::uint32_t colour = pixels[i];
        for (const std::uint32_t value : {static_cast<std::uint32_t>(count & 0xFF),
                                          static_cast<std::uint32_t>(count >> 8), colour >> 16, colour >> 8, colour})
            runs.push_back(static_cast<char>(value & 0xFF));
        i += count;
    }
    return runs;
}

std::optional<std::vector<std::uint32_t>> DecodeRuns(const std::string& runs, std::size_t most)
{
    // Any length that is not a whole number of five-byte runs counts as damaged.
    if (runs.size() % 5 != 0)
        return std::nullopt;
    std::vector<std::uint32_t> pixels;
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(runs[i])); };
    for (std::size_t i = 0; i < runs.size(); i += 5) {
        const std::size_t count = byte(i) | byte(i + 1) << 8;
        // most bounds the total, so a damaged count cannot grow the result past the snapshot's
        // pixel count; runs with a count of 0 add nothing.
        if (pixels.size() + count > most)
            return std::nullopt;
        pixels.insert(pixels.end(), count, byte(i + 2) << 16 | byte(i + 3) << 8 | byte(i + 4));
    }
    return pixels;
}

void ExpectFrame(const fs::path& snapshot, const fs::path& golden, const std::vector<Area>& only)
{
    auto actual = DecodeSnapshot(ReadFile(snapshot));
    ASSERT_TRUE(actual) << snapshot << " is no 24-bit snapshot";
    // The masking happens before both writing and comparing, so goldens hold zeros outside the
    // areas.
    if (!only.empty())
        for (int y = 0; y < actual->height; ++y)
            for (int x = 0; x < actual->width; ++x)
                if (!Inside(only, x, y))
                    actual->pixels[static_cast<std::size_t>(y) * actual->width + x] = 0;
    if (Updating()) {
        WriteFile(golden, EncodeRuns(actual->pixels));
        return;
    }
    const auto expected = DecodeRuns(ReadFile(golden), actual->pixels.size());
    // A golden that decodes to a different number of pixels fails here, before any pixel is
    // compared.
    ASSERT_TRUE(expected && expected->size() == actual->pixels.size())
        << golden.filename() << " is missing, damaged or of another size; run with TW_UPDATE_GOLDENS=1";
    std::size_t differing = 0, first = 0;
    // The loop runs backwards, so first ends at the lowest differing index.
    for (std::size_t i = actual->pixels.size(); i-- > 0;)
        if (actual->pixels[i] != (*expected)[i])
            ++differing, first = i;
    if (differing == 0)
        return;
    const fs::path kept = fs::temp_directory_path() / ("tw-golden-" + golden.filename().string() + ".bmp");
    fs::copy_file(snapshot, kept, fs::copy_options::overwrite_existing);
    const auto width = static_cast<std::size_t>(actual->width);
    // The index is turned into a position: with width 40, index 85 is (5, 2).
    ADD_FAILURE() << golden.filename() << ": " << differing << " pixels differ, the first at (" << first % width << ", "
                  << first / width << "); the snapshot is kept as " << kept.string();
}

void ExpectSameText(const fs::path& actualPath, const fs::path& expectedPath)
{
    const std::string actual = ReadFile(actualPath);
    if (Updating()) {
        WriteFile(expectedPath, actual);
        return;
    }
    const std::string expected = ReadFile(expectedPath);
    // An empty golden is treated as missing.
    ASSERT_FALSE(expected.empty()) << expectedPath.filename() << " is missing; run with TW_UPDATE_GOLDENS=1";
    std::istringstream actualLines(actual), expectedLines(expected);
    std::string actualLine, expectedLine;
    // The ASSERT stops at the first differing line, and a file that ends early shows as "(end of
    // trace)".
    for (int line = 1;; ++line) {
        const bool moreActual = static_cast<bool>(std::getline(actualLines, actualLine));
        const bool moreExpected = static_cast<bool>(std::getline(expectedLines, expectedLine));
        if (!moreActual && !moreExpected)
            return;
        ASSERT_EQ(moreActual ? actualLine : "(end of trace)", moreExpected ? expectedLine : "(end of trace)")
            << expectedPath.filename() << " line " << line;
    }
}

}  // namespace goldens
