// Decoding real WMA version 2 files made by the sound generator.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "support/SoundFixtures.h"

#ifdef TW_WITH_FFMPEG
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#include "tools/soundgen/WmaFile.h"
#endif

namespace {

#ifdef TW_WITH_FFMPEG

// Covers samples [from, to) of the interleaved buffer and divides by 32768, so full scale is about
// 1.0; from must be below to, or the mean divides by zero.
double RootMeanSquare(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

TEST(FfmpegSoundDecoder, DecodesGeneratedWmaWithItsLengthAndLevel)
{
    soundtest::TempFolder folder;
    const std::string path = (folder.Path() / "tone.wma").string();
    // 1.5 s of tone at amplitude 0.5, then 0.5 s of silence: 2.0 s at 44100 Hz.
    soundgen::Samples sound = soundgen::Tone(440.0, 1.5, 0.5, 44100);
    soundgen::Append(sound, soundgen::Silence(0.5, 44100));
    ASSERT_EQ(soundgen::WriteWma(path, sound), "");

    auto decoder = platform::MakeFfmpegSoundDecoder();
    // Decoded at 48000 Hz, a rate other than the file's 44100.
    const platform::DecodeResult decoded = decoder->Decode(path, 48000, platform::KeepSamples::Yes);
    ASSERT_TRUE(decoded.ok) << decoded.errorText;
    // Nothing is lost; the end is rounded up to whole encoder frames of 2048 samples.
    EXPECT_GE(decoded.sound.DurationSeconds(), 2.0);
    // 2048 / 44100 is about 0.046 s, one encoder frame of slack at the end.
    EXPECT_LE(decoded.sound.DurationSeconds(), 2.0 + 2048.0 / 44100);
    // Two interleaved channels per frame, though the generated file has one channel.
    ASSERT_EQ(decoded.sound.samples.size(), static_cast<std::size_t>(decoded.sound.frameCount) * 2);

    // A sine of amplitude 0.5 has a level of 0.5 / sqrt 2; the silence stays silent.
    const std::size_t second = 48000 * 2;
    // Samples 24000 to 96000 are frames 12000 to 48000, or 0.25 s to 1 s, well inside the tone;
    // the expected level is about 0.354.
    EXPECT_NEAR(RootMeanSquare(decoded.sound.samples, second / 4, second), 0.5 / std::sqrt(2.0), 0.03);
    // Frames 84000 to 90000 are 1.75 s to 1.875 s, inside the silence after the tone ends at 1.5
    // s.
    EXPECT_LT(RootMeanSquare(decoded.sound.samples, second * 7 / 4, second * 15 / 8), 0.01);

    // Without keeping samples only the length is measured, and it must match the full decode frame
    // for frame.
    const platform::DecodeResult measured = decoder->Decode(path, 48000, platform::KeepSamples::No);
    ASSERT_TRUE(measured.ok);
    EXPECT_EQ(measured.sound.frameCount, decoded.sound.frameCount);
    EXPECT_TRUE(measured.sound.samples.empty());
}

TEST(FfmpegSoundDecoder, FileThatIsNoSoundFailsWithAText)
{
    soundtest::TempFolder folder;
    auto decoder = platform::MakeFfmpegSoundDecoder();
    const platform::DecodeResult result =
        decoder->Decode(folder.Write("noise.wma", "this is not a sound").string(), 48000, platform::KeepSamples::No);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.errorText.empty());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A generated .wma file with a field of its header changed.
class ChangedWma {
public:
    explicit ChangedWma(soundtest::TempFolder& folder) : m_folder(folder)
    {
        const std::string path = (folder.Path() / "sound.wma").string();
        EXPECT_EQ(soundgen::WriteWma(path, soundgen::Tone(440.0, 0.5, 0.5, 44100)), "");
        // The generated bytes are kept so that each change starts from the unchanged file.
        m_bytes = ReadBytes(path);
    }
    // The sound's format: WMA version 2, one channel, 44100 Hz.
    std::size_t Format() const { return m_bytes.find("\x61\x01\x01\x00\x44\xAC\x00\x00"); }
    // The play duration of the file properties, in units of 100 ns.
    std::size_t PlayDuration() const
    {
        // These are the same 16 bytes the header test names kFilePropertiesGuid.
        const std::string fileProperties = "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65";
        const std::size_t at = m_bytes.find(fileProperties);
        // 64 is the 24-byte object head plus the 40 bytes that precede the play duration; npos
        // passes through so the test can assert the field was found.
        return at == std::string::npos ? at : at + 64;
    }
    // A copy of the file with bytes at a place changed to value.
    std::string With(std::size_t at, std::uint64_t value, int bytes)
    {
        std::string changed = m_bytes;
        // npos leaves the bytes as they are, giving an unchanged copy.
        if (at != std::string::npos)
            changed.replace(at, static_cast<std::size_t>(bytes), soundtest::LittleEndian(value, bytes));
        // Each copy gets a fresh name, so paths returned earlier keep their bytes.
        return m_folder.Write("changed" + std::to_string(++m_copies) + ".wma", changed).string();
    }

private:
    // A reference: the folder must outlive this object.
    soundtest::TempFolder& m_folder;
    std::string m_bytes;
    int m_copies = 0;
};

TEST(FfmpegSoundDecoder, OpensOnlyWmaFilesWithinTheLimits)
{
    soundtest::TempFolder folder;
    ChangedWma wma(folder);
    ASSERT_NE(wma.Format(), std::string::npos);
    // The two-hours case writes 7200 s here as 72,000,000,000 units of 100 ns.
    ASSERT_NE(wma.PlayDuration(), std::string::npos);
    // Written as list.wma, so each entry names the list itself.
    const std::string list = "ffconcat version 1.0\nfile 'list.wma'\nfile 'list.wma'\n";
    const struct {
        const char* what;
        std::string path;
        const char* because;  // in the error text
    } cases[] = {
        {"a wave file", folder.Write("wave.wma", soundtest::WaveFile(44100, 8000)).string(), ""},
        {"a wave file at 1 Hz", folder.Write("slow.wma", soundtest::WaveFile(1, 16000)).string(), ""},
        {"a list of files naming itself", folder.Write("list.wma", list).string(), ""},
        {"1 Hz", wma.With(wma.Format() + 4, 1, 4), "rate"},
        {"a million Hz", wma.With(wma.Format() + 4, 1000000, 4), "rate"},
        {"nine channels", wma.With(wma.Format() + 2, 9, 2), "channels"},
        {"two hours long", wma.With(wma.PlayDuration(), 2 * 3600 * 10000000ull, 8), "too long"},
    };
    // The check of the header when a sound is opened refuses each of them
    // too, for the same reason where the header gives it, without FFmpeg.
    auto decoder = platform::MakeFfmpegSoundDecoder();
    for (const auto& c : cases) {
        const platform::DecodeResult result = decoder->Decode(c.path, 48000, platform::KeepSamples::No);
        EXPECT_FALSE(result.ok) << c.what;
        // Cases with an empty reason pass on any error text, since finding an empty string
        // succeeds at position 0.
        EXPECT_NE(result.errorText.find(c.because), std::string::npos) << c.what << ": " << result.errorText;
        // The decoder must answer the header check with a value for every case.
        const std::optional<platform::SoundCheck> check = decoder->Check(c.path);
        ASSERT_TRUE(check.has_value());
        EXPECT_FALSE(check->ok) << c.what;
        EXPECT_NE(check->errorText.find(c.because), std::string::npos) << c.what << ": " << check->errorText;
    }
    // Unchanged it plays.
    const std::string unchanged = wma.With(std::string::npos, 0, 0);
    const platform::DecodeResult whole = decoder->Decode(unchanged, 48000, platform::KeepSamples::No);
    EXPECT_TRUE(whole.ok) << whole.errorText;
    EXPECT_TRUE(decoder->Check(unchanged)->ok) << decoder->Check(unchanged)->errorText;
}

TEST(SoundGenerator, ChirpGlidesAndRejectsBadLengths)
{
    // 0.25 s at 8000 Hz; a peak near 0.8 shows the glide keeps its amplitude.
    const soundgen::Samples chirp = soundgen::Chirp(200.0, 800.0, 0.25, 0.8, 8000);
    EXPECT_DOUBLE_EQ(chirp.DurationSeconds(), 0.25);
    float peak = 0.0f;
    for (float value : chirp.data)
        peak = std::max(peak, std::abs(value));
    EXPECT_NEAR(peak, 0.8f, 0.01f);
    // A negative length is refused with an exception.
    EXPECT_THROW(soundgen::Tone(440.0, -1.0, 0.5, 8000), std::invalid_argument);
}

#else

// Kept under the same name, so a build without FFmpeg reports this test as skipped.
TEST(FfmpegSoundDecoder, DecodesGeneratedWmaWithItsLengthAndLevel) { GTEST_SKIP() << "built without FFmpeg"; }

#endif

}  // namespace
