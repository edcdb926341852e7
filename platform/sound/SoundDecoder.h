#pragma once
// Turning a sound file into samples. The platform code knows only this
// interface; the executables register the decoder they are built with
// (platform/sound/ffmpeg). Without one, no sound can be played.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A whole sound as interleaved stereo 16-bit frames at a fixed rate.
struct DecodedSound {
    static constexpr int kChannels = 2;

    int sampleRate = 0;
    std::int64_t frameCount = 0;
    // kChannels values a frame; empty when the sound was only measured.
    std::vector<std::int16_t> samples;

    double DurationSeconds() const { return sampleRate > 0 ? static_cast<double>(frameCount) / sampleRate : 0.0; }
};

enum class KeepSamples { No, Yes };

struct DecodeResult {
    bool ok = false;
    DecodedSound sound;
    std::string errorText;  // when not ok
};

// What a look at a file's header found.
struct SoundCheck {
    bool ok = false;
    std::string errorText;  // when not ok
    // The length the header declares, in seconds; 0 when it declares none.
    double declaredSeconds = 0.0;
};

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Decodes the whole file at a host path, resampled to sampleRate. With
    // KeepSamples::No only the length is kept. May be called from a thread
    // of its own, one call at a time.
    virtual DecodeResult Decode(const std::string& hostPath, int sampleRate, KeepSamples keep) = 0;
    // Whether the file can be played, as far as its header tells, found out
    // quickly on the calling thread; its sound is then decoded later. A
    // decoder that cannot tell without decoding answers nothing, and the
    // file is decoded whole when it is opened.
    virtual std::optional<SoundCheck> Check(const std::string& hostPath)
    {
        (void)hostPath;
        return std::nullopt;
    }
    // Loads now what decoding needs (a decoder's libraries), so that the
    // first decode does not wait for it. May be called from a thread of its
    // own, before any call of Decode.
    virtual void Prepare() {}
};

// The registered decoder, or none.
SoundDecoder* GetSoundDecoder();
void SetSoundDecoder(SoundDecoder* decoder);

}  // namespace platform
