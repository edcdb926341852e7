#pragma once
// Bitmap files made byte by byte for the picture tests, and a folder to put
// them in.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace bmpfixtures {

inline void Put(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// Header of a bottom-up bitmap of the given depth; palette entries follow it.
inline std::string Header(int width, int height, int bitCount, int paletteEntries, std::uint32_t dataBytes)
{
    const std::uint32_t offset = 54 + 4 * static_cast<std::uint32_t>(paletteEntries);
    std::string bytes(offset, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, offset + dataBytes, 4);
    Put(bytes, 10, offset, 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, static_cast<std::uint32_t>(width), 4);
    Put(bytes, 22, static_cast<std::uint32_t>(height), 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, static_cast<std::uint32_t>(bitCount), 2);
    Put(bytes, 34, dataBytes, 4);
    Put(bytes, 46, static_cast<std::uint32_t>(paletteEntries), 4);
    return bytes;
}

// A 24-bit file of xrgb pixels given top row first.
inline std::string Bmp24(int width, int height, const std::vector<std::uint32_t>& xrgb)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string bytes = Header(width, height, 24, 0, static_cast<std::uint32_t>(rowBytes * height));
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = xrgb[static_cast<std::size_t>(y * width + x)];
            row[static_cast<std::size_t>(3 * x)] = static_cast<char>(pixel & 0xFF);
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>((pixel >> 8) & 0xFF);
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        bytes += row;
    }
    return bytes;
}

// An 8-bit paletted file: palette of xrgb colours, indexes top row first.
inline std::string Bmp8(int width, int height, const std::vector<std::uint32_t>& palette,
                        const std::vector<std::uint8_t>& indexes)
{
    const int rowBytes = (width + 3) / 4 * 4;
    std::string bytes =
        Header(width, height, 8, static_cast<int>(palette.size()), static_cast<std::uint32_t>(rowBytes * height));
    for (std::size_t i = 0; i < palette.size(); ++i)
        Put(bytes, 54 + 4 * i, palette[i], 4);  // blue, green, red, reserved
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<char>(indexes[static_cast<std::size_t>(y * width + x)]);
        bytes += row;
    }
    return bytes;
}

// A run-length coded 8-bit file that ends its data at once: a few bytes
// that declare a picture of any size (the decoder fills it with colour 0).
inline std::string Rle8EndingAtOnce(int width, int height)
{
    constexpr int kRle8 = 1;
    const std::string endOfBitmap("\0\1", 2);
    std::string bytes = Header(width, height, 8, 256, static_cast<std::uint32_t>(endOfBitmap.size()));
    Put(bytes, 30, kRle8, 4);
    for (std::uint32_t i = 0; i < 256; ++i)
        Put(bytes, 54 + 4 * i, i * 0x010101u, 4);
    return bytes + endOfBitmap;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / ("tw_" + name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string Write(const std::string& relative, const std::string& bytes) const
    {
        const auto file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path m_path;
};

}  // namespace bmpfixtures
