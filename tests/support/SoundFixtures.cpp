/*
 * Builds wave files and temporary folders for the sound tests. WaveFile lays out a RIFF header
 * from LittleEndian fields, then dataBytes copies of one byte. TempFolder makes a randomly named
 * directory when built, writes files into it, and deletes it with everything in it when destroyed.
 */
#include "support/SoundFixtures.h"

#include <fstream>
#include <random>

namespace soundtest {

// Bits above 8 * bytes are dropped; 258 with bytes 2 gives 0x02 then 0x01.
std::string LittleEndian(std::uint64_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xFF);
    return text;
}

std::string WaveFile(std::uint32_t rate, std::uint32_t dataBytes, char sampleByte)
{
    // 36 + dataBytes counts what follows the size field: the "WAVE" tag, the 24-byte fmt chunk and
    // the 8-byte data header. Byte rate is 2 * rate because one mono 16-bit frame takes 2 bytes,
    // so 8000 Hz gives 16000.
    return "RIFF" + LittleEndian(36 + dataBytes, 4) + "WAVEfmt " + LittleEndian(16, 4) + LittleEndian(1, 2) +
           LittleEndian(1, 2) + LittleEndian(rate, 4) + LittleEndian(2 * std::uint64_t{rate}, 4) + LittleEndian(2, 2) +
           LittleEndian(16, 2) + "data" + LittleEndian(dataBytes, 4) + std::string(dataBytes, sampleByte);
}

TempFolder::TempFolder()
{
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() / ("tw-sound-" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error code keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& contents)
{
    const std::filesystem::path file = m_path / relative;
    // Parents are made first so a relative path such as "a/b.wav" works.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

}  // namespace soundtest
