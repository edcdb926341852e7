// The check of a .wma file's header when a sound is opened: what it finds
// in a header and what it refuses, without the decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sound/AsfHeader.h"
#include "support/MemoryLimit.h"
#include "support/SoundFixtures.h"

namespace platform {
namespace {

using soundtest::LittleEndian;

// Each object opens with one of these 16-byte identifiers; the length 16 is passed because the
// bytes contain zeros that would otherwise end the string early.
const std::string kHeaderGuid("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
const std::string kFilePropertiesGuid("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
const std::string kStreamPropertiesGuid("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65", 16);
const std::string kHeaderExtensionGuid("\xB5\x03\xBF\x5F\x2E\xA9\xCF\x11\x8E\xE3\x00\xC0\x0C\x20\x53\x65", 16);
const std::string kExtendedStreamGuid("\xCB\xA5\xE6\x14\x72\xC6\x32\x43\x83\x99\xA9\x69\x52\x06\x5B\x5A", 16);
const std::string kAudioGuid("\x40\x9E\x69\xF8\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);
const std::string kVideoGuid("\xC0\xEF\x19\xBC\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);
const std::string kDataGuid("\x36\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);

std::string Object(const std::string& guid, const std::string& data)
{
    // The 8-byte size counts the whole object, its 16-byte identifier and the size field itself
    // included: an object with 40 bytes of data declares 64.
    return guid + LittleEndian(24 + data.size(), 8) + data;
}

// The file properties of a file playing `seconds` after a preroll of 3 s.
std::string FileProperties(double seconds)
{
    // The play duration is in units of 100 ns with the preroll added: 2.5 s gives (2.5 + 3) * 1e7
    // = 55,000,000, sitting 24 + 40 = 64 bytes into the object. The 3000 after it is that preroll
    // in milliseconds, which the first test expects taken off again.
    const auto play = static_cast<std::uint64_t>((seconds + 3.0) * 1e7);
    return Object(kFilePropertiesGuid, std::string(40, '\0') + LittleEndian(play, 8) + LittleEndian(0, 8) +
                                           LittleEndian(3000, 8) + std::string(16, '\0'));
}

std::string WaveFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate)
{
    // The 18 bytes follow the WAVEFORMATEX layout: tag, channels and rate, then byte rate, block
    // alignment, bits per sample and an empty extra size. The cases vary only the first three.
    return LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) + LittleEndian(8000, 4) +
           LittleEndian(743, 2) + LittleEndian(16, 2) + LittleEndian(0, 2);
}

std::string StreamProperties(const std::string& type, const std::string& typeData)
{
    // The type data's length is written ahead of it; the "sound format too short" case gives 10
    // bytes there, fewer than the 18 a WaveFormat takes.
    return Object(kStreamPropertiesGuid, type + std::string(16, '\0') + std::string(8, '\0') +
                                             LittleEndian(typeData.size(), 4) + LittleEndian(0, 4) +
                                             LittleEndian(1, 2) + std::string(4, '\0') + typeData);
}

std::string WmaSound(std::uint16_t channels = 2, std::uint32_t rate = 44100)
{
    // Format tag 0x0161 is the one the first test expects back; the case with 0x7777 instead is
    // refused with "no decoder".
    return StreamProperties(kAudioGuid, WaveFormat(0x0161, channels, rate));
}

// A header of those objects, then the start of the data object.
std::string File(const std::string& objects)
{
    // The declared header size covers its own 30 bytes (16 identifier, 8 size, 4 count, 2 more)
    // and the objects, but not the data object appended after it.
    const std::string header = kHeaderGuid + LittleEndian(30 + objects.size(), 8) + LittleEndian(2, 4) + "\x01\x02";
    return header + objects + Object(kDataGuid, std::string(26, '\0'));
}

// Stream properties inside an extended stream inside the header extension.
std::string ExtendedSound()
{
    const std::string names = LittleEndian(0, 2) + LittleEndian(4, 2) + "name";
    // These are 64 fixed bytes whose last two 2-byte counts give one name and nothing else. A
    // reader must step over the 8-byte name record to reach the stream properties nested inside.
    const std::string fixed = std::string(60, '\0') + LittleEndian(1, 2) + LittleEndian(0, 2);
    const std::string extended = Object(kExtendedStreamGuid, fixed + names + WmaSound(1, 22050));
    // 18 leading zero bytes come first, then the size of the nested objects, so a reader can tell
    // where they end within the extension.
    return Object(kHeaderExtensionGuid, std::string(18, '\0') + LittleEndian(extended.size(), 4) + extended);
}

TEST(AsfHeader, FindsTheSoundStreamsAndThePlayLength)
{
    // The plain stream is listed before the one nested in the extension, so the 22050 Hz sound
    // comes second.
    const AsfHeaderRead read = ParseAsfHeader(File(FileProperties(2.5) + WmaSound(1, 44100) + ExtendedSound()));
    ASSERT_TRUE(read.header) << read.errorText;
    EXPECT_DOUBLE_EQ(read.header->declaredSeconds, 2.5) << "the preroll is not played";
    ASSERT_EQ(read.header->sounds.size(), 2u);
    EXPECT_EQ(read.header->sounds[0].formatTag, 0x0161);
    EXPECT_EQ(read.header->sounds[0].channels, 1);
    EXPECT_EQ(read.header->sounds[0].sampleRate, 44100u);
    EXPECT_EQ(read.header->sounds[1].sampleRate, 22050u) << "the extended stream's";
}

TEST(AsfHeader, TellsWhyAFileCannotPlay)
{
    const std::string good = File(FileProperties(2.5) + WmaSound());
    // 70 bytes end inside the file properties, which run from byte 30 to 30 + 104 = 134.
    const std::string cut = good.substr(0, 70);
    std::string overlong = good;
    // Byte 46 is the size field of the first object after the 30-byte header; 5000 exceeds the
    // whole header of 30 + 104 + 96 = 230 bytes.
    overlong.replace(30 + 16, 8, LittleEndian(5000, 8));  // the file properties run past the header
    const struct {
        const char* what;
        std::string bytes;
        const char* because;  // empty: it plays
    } cases[] = {
        {"a generated header", good, ""},
        {"an extended sound stream only", File(FileProperties(1) + ExtendedSound()), ""},
        {"a wave file", soundtest::WaveFile(44100, 8000), "not a Windows Media file"},
        {"nothing", "", "not a Windows Media file"},
        {"half a header object", good.substr(0, 20), "cut short"},
        {"the header cut short", cut, "cut short"},
        {"an object beyond the header", overlong, "damaged"},
        {"an object of size 0", File(kStreamPropertiesGuid + LittleEndian(0, 8)), "damaged"},
        {"a header too small", kHeaderGuid + LittleEndian(12, 8) + std::string(6, '\0'), "damaged"},
        {"a video stream only", File(FileProperties(1) + StreamProperties(kVideoGuid, std::string(40, '\0'))),
         "holds no sound"},
        {"no streams", File(FileProperties(1)), "holds no sound"},
        {"a sound format too short", File(StreamProperties(kAudioGuid, std::string(10, '\0'))), "damaged"},
        {"an unknown sound format", File(StreamProperties(kAudioGuid, WaveFormat(0x7777, 2, 44100))), "no decoder"},
        {"1 Hz", File(WmaSound(2, 1)), "rate of 1 Hz"},
        {"nine channels", File(WmaSound(9, 44100)), "9 channels"},
        {"no channels", File(WmaSound(0, 44100)), "0 channels"},
        {"two hours long", File(FileProperties(7200) + WmaSound()), "too long"},
    };
    soundtest::TempFolder folder;
    int file = 0;
    for (const auto& c : cases) {
        // Numbered names give each case its own file.
        const std::string path = folder.Write("sound" + std::to_string(++file) + ".wma", c.bytes).string();
        const std::string why = WhyAsfFileCannotPlay(path);
        // An empty reason means the file must play and the text must stay empty; otherwise the
        // reason need only appear somewhere within the text.
        if (std::string(c.because).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
    }
    // A file that does not exist also yields a reason rather than an empty text.
    EXPECT_NE(WhyAsfFileCannotPlay((folder.Path() / "missing.wma").string()), "");
}

TEST(AsfHeader, AHeaderDeclaredHugeIsNotRead)
{
    soundtest::TempFolder folder;
    // The declared 1 << 40 bytes are refused from the size alone, though the file holds only 30.
    const std::string huge = kHeaderGuid + LittleEndian(std::uint64_t{1} << 40, 8) + std::string(6, '\0');
    EXPECT_EQ(WhyAsfFileCannotPlay(folder.Write("huge.wma", huge).string()), "the file's header is too large");
}

TEST(AsfHeader, AHeaderDeclaredLongerThanItsFileIsReadNoFurtherThanTheFile)
{
    soundtest::TempFolder folder;
    // 30 bytes that declare a header of 16 MB, just within the bound.
    const std::string path =
        folder.Write("short.wma", kHeaderGuid + LittleEndian(0x00FB001E, 8) + std::string(6, '\0')).string();
    // 0x00FB001E is 16,449,566 bytes, below the limit, so only the file's shortness can refuse it.
    ASSERT_LT(0x00FB001E, kMaxAsfHeaderBytes);
    // The check returns an int so it can also run under the memory limit below, with 4 << 20 =
    // 4,194,304 bytes of room, about a quarter of the declared size. It passes there only if
    // reading stops at the file's end instead of making room for the whole declared header.
    const auto check = [&path] { return WhyAsfFileCannotPlay(path).find("cut short") != std::string::npos ? 0 : 1; };
    EXPECT_EQ(check(), 0);
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // Room for a step of the reading, not for what the header declares.
    EXPECT_EQ(memorylimit::RunWithRoom(4 << 20, check), 0);
}

}  // namespace
}  // namespace platform
