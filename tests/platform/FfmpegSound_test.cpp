// Decoding real WMA version 2 files made by the sound generator.
#include <gtest/gtest.h>

#include <cmath>

#include "support/SoundFixtures.h"

#ifdef TW_WITH_FFMPEG
#include "platform/ffmpeg/FfmpegSoundDecoder.h"
#include "tools/soundgen/WmaFile.h"
#endif

namespace {

#ifdef TW_WITH_FFMPEG

// The level of samples [from, to) as a fraction of full scale: the square root of the mean square,
// divided by 32768. from must be below to, or the mean divides by zero.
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
    // 1.5 seconds of a 440 Hz tone at amplitude 0.5, then 0.5 seconds of silence, 2.0 seconds in
    // all at 44100 Hz.
    soundgen::Samples sound = soundgen::Tone(440.0, 1.5, 0.5, 44100);
    soundgen::Append(sound, soundgen::Silence(0.5, 44100));
    ASSERT_EQ(soundgen::WriteWma(path, sound), "");

    auto decoder = platform::MakeFfmpegSoundDecoder();
    const platform::DecodeResult decoded = decoder->Decode(path, 48000, platform::KeepSamples::Yes);
    ASSERT_TRUE(decoded.ok) << decoded.errorText;
    // Nothing is lost; the end is rounded up to whole encoder frames of 2048 samples.
    EXPECT_GE(decoded.sound.DurationSeconds(), 2.0);
    // 2048 / 44100 is about 0.046 seconds, one encoder frame at the file's rate.
    EXPECT_LE(decoded.sound.DurationSeconds(), 2.0 + 2048.0 / 44100);
    // Each frame holds two interleaved samples.
    ASSERT_EQ(decoded.sound.samples.size(), static_cast<std::size_t>(decoded.sound.frameCount) * 2);

    // A sine of amplitude 0.5 has a level of 0.5 / sqrt 2; the silence stays silent.
    const std::size_t second = 48000 * 2;
    // second is 96000 samples, one second of interleaved stereo at 48000 Hz. The window from 0.25
    // s to 1 s lies inside the tone, and 0.5 / sqrt 2 is about 0.354.
    EXPECT_NEAR(RootMeanSquare(decoded.sound.samples, second / 4, second), 0.5 / std::sqrt(2.0), 0.03);
    // The window from 1.75 s to 1.875 s lies inside the silence, which starts at 1.5 s.
    EXPECT_LT(RootMeanSquare(decoded.sound.samples, second * 7 / 4, second * 15 / 8), 0.01);

    // Decoding without keeping samples must still count the same number of frames.
    const platform::DecodeResult measured = decoder->Decode(path, 48000, platform::KeepSamples::No);
    ASSERT_TRUE(measured.ok);
    EXPECT_EQ(measured.sound.frameCount, decoded.sound.frameCount);
    EXPECT_TRUE(measured.sound.samples.empty());
}

TEST(FfmpegSoundDecoder, FileThatIsNoSoundFailsWithAText)
{
    soundtest::TempFolder folder;
    auto decoder = platform::MakeFfmpegSoundDecoder();
    // A file of plain text with a .wma name.
    const platform::DecodeResult result =
        decoder->Decode(folder.Write("noise.wma", "this is not a sound").string(), 48000, platform::KeepSamples::No);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.errorText.empty());
}

TEST(SoundGenerator, ChirpGlidesAndRejectsBadLengths)
{
    // A glide from 200 to 800 Hz lasting 0.25 seconds at amplitude 0.8, at 8000 samples per
    // second.
    const soundgen::Samples chirp = soundgen::Chirp(200.0, 800.0, 0.25, 0.8, 8000);
    EXPECT_DOUBLE_EQ(chirp.DurationSeconds(), 0.25);
    float peak = 0.0f;
    for (float value : chirp.data)
        peak = std::max(peak, std::abs(value));
    EXPECT_NEAR(peak, 0.8f, 0.01f);
    // A negative length is rejected with std::invalid_argument.
    EXPECT_THROW(soundgen::Tone(440.0, -1.0, 0.5, 8000), std::invalid_argument);
}

#else

TEST(FfmpegSoundDecoder, DecodesGeneratedWmaWithItsLengthAndLevel)
{
    // Without FFmpeg the decoding test is reported as skipped instead of being left out of the
    // run.
    GTEST_SKIP() << "built without FFmpeg";
}

#endif

}  // namespace
