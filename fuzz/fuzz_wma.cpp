// The game's sounds (.wma): the input laid down as a file and decoded as the
// mixer decodes a sound, once only measured and once with its samples kept.
// A sound decoded has the same length both ways, at the rate asked for,
// within the decoder's ten minutes, with two samples for every frame kept;
// a sound refused says why.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/sound/ffmpeg/FfmpegModule.h"

namespace {

constexpr int kSampleRate = 48000;  // the mixer's
constexpr std::int64_t kMostFrames = std::int64_t{10} * 60 * kSampleRate;

void CheckDecoded(const platform::DecodeResult& result, platform::KeepSamples keep)
{
    if (!result.ok) {
        fuzz::Check(!result.errorText.empty(), "a sound refused without a reason");
        return;
    }
    const platform::DecodedSound& sound = result.sound;
    fuzz::Check(sound.sampleRate == kSampleRate, "a sound decoded at another rate than asked for");
    fuzz::Check(sound.frameCount > 0 && sound.frameCount <= kMostFrames + kSampleRate,
                "a sound decoded empty or far beyond the longest allowed");
    const std::size_t kept = keep == platform::KeepSamples::Yes
                                 ? static_cast<std::size_t>(sound.frameCount) * platform::DecodedSound::kChannels
                                 : 0;
    fuzz::Check(sound.samples.size() == kept, "a sound's samples do not fill its length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::unique_ptr<platform::SoundDecoder> decoder(tw_ffmpeg_make_sound_decoder());
    static const fuzz::ScratchFolder folder("wma");
    const std::string path = folder.File("sound.wma");
    folder.Write("sound.wma", fuzz::AsText(data, size));

    const platform::DecodeResult measured = decoder->Decode(path, kSampleRate, platform::KeepSamples::No);
    CheckDecoded(measured, platform::KeepSamples::No);
    const platform::DecodeResult kept = decoder->Decode(path, kSampleRate, platform::KeepSamples::Yes);
    CheckDecoded(kept, platform::KeepSamples::Yes);
    fuzz::Check(measured.ok == kept.ok, "a sound measured and kept decodes only one way");
    fuzz::Check(!kept.ok || measured.sound.frameCount == kept.sound.frameCount,
                "a sound measured and kept has two lengths");
    return 0;
}
