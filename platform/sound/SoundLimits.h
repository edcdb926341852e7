#pragma once
// The limits a sound file must keep to be played, and what a file beyond
// them is told. No game sound comes near them; a few kilobytes declaring a
// rate of 1 Hz or hours of sound would otherwise be resampled into
// gigabytes. Both the check of a file's header when it is opened
// (AsfHeader.h) and the decoder (platform/sound/ffmpeg) hold files to them.

#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::int64_t kMaxSoundSeconds = 10 * 60;
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 96000;
inline constexpr int kMaxSoundChannels = 8;

// Why a sound stream of that rate, channel count and declared length cannot
// be played; empty when it can.
inline std::string SoundBeyondLimits(std::int64_t sampleRate, std::int64_t channels, double declaredSeconds)
{
    if (sampleRate < kMinSoundRate || sampleRate > kMaxSoundRate)
        return "the sound's rate of " + std::to_string(sampleRate) + " Hz is outside " + std::to_string(kMinSoundRate) +
               " to " + std::to_string(kMaxSoundRate) + " Hz";
    if (channels < 1 || channels > kMaxSoundChannels)
        return "the sound has " + std::to_string(channels) + " channels; at most " + std::to_string(kMaxSoundChannels) +
               " are played";
    if (declaredSeconds > static_cast<double>(kMaxSoundSeconds))
        return "the sound is too long";
    return {};
}

}  // namespace platform
