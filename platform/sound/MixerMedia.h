#pragma once
// The media service built on a software mixer: every file is decoded once
// (by the registered SoundDecoder) and cached, each player is a voice over
// its file's samples, and the running voices are mixed into one stereo
// stream. What moves the voices on is chosen at construction: the frames an
// audio output takes through Render, or the platform clock (headless play,
// or no audio device), in which case positions and ends are exact in clock
// milliseconds.
//
// Opening a file checks its header through the decoder, so that a file that
// cannot be played fails to open; its sound is decoded afterwards on a
// thread of the mixer's own, from the first sound played on, the files
// being played first. Nothing waits
// for it but what needs the sound's length: following the output, a sound
// starts from its beginning once it is decoded (the game's thread never
// waits); following the clock, the poll of its end and its position wait
// for the length once the sound has moved, so that ends fall on the same
// millisecond however long the decoding took. A file that opened but cannot
// be decoded leaves each player that holds it holding nothing once it finds
// out (at an end poll, a rewind, or what needs the length), as a failed
// Open does, with the reason for TakeFailure; later Opens of it fail. A
// decoder that cannot check a header decodes the whole file when it is
// opened, as before.
//
// Where nothing is heard (on the clock, no samples kept) a mixer may take
// each sound's length from its header instead (SoundLengths::Declared): a
// file whose header declares its length is then never decoded, and no
// decoder library is loaded for it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/sound/Media.h"
#include "platform/sound/SoundDecoder.h"

namespace platform {

enum class MixerTime { FollowClock, FollowOutput };
enum class SoundLengths { Decoded, Declared };

struct MixerSettings {
    int sampleRate = 48000;
    MixerTime time = MixerTime::FollowClock;
    // Samples are only needed when something is heard.
    KeepSamples keep = KeepSamples::No;
    SoundLengths lengths = SoundLengths::Decoded;
};

class MixerCore;

class MixerMedia final : public Media {
public:
    explicit MixerMedia(MixerSettings settings);
    ~MixerMedia() override;
    MixerMedia(const MixerMedia&) = delete;
    MixerMedia& operator=(const MixerMedia&) = delete;

    // Available while a decoder is registered.
    bool Available() const override;
    std::unique_ptr<MediaPlayer> CreatePlayer() override;
    // Starts the mixer's thread, which prepares the decoder and then waits
    // for the files to decode; nothing where sounds are never decoded.
    void Prepare() override;

    // Mixes the running voices into frameCount interleaved stereo frames and
    // moves them on by as many frames. The sum is kept under full scale by
    // turning it down smoothly where it would pass (PeakLimiter.h); one sound
    // alone is heard as it is. Safe to call from an audio thread, one at a
    // time.
    void Render(std::int16_t* out, std::size_t frameCount);
    // From now on the voices move on with the clock (the audio output is gone).
    void FollowClockFromNow();

private:
    std::shared_ptr<MixerCore> m_core;  // shared with the players it made
};

// Volume (hundredths of a decibel, -10000 silent) and balance as the
// amplitude factors of the left and right channel.
struct ChannelGains {
    float left = 1.0f;
    float right = 1.0f;
};
ChannelGains GainsFor(std::int32_t volume, std::int32_t balance);

}  // namespace platform
