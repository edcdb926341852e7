#pragma once
// The one entry of the FFmpeg decoder module (libtw_ffmpeg_decoder.so), which
// the program opens when the first sound is decoded, so that FFmpeg's many
// libraries are loaded only by a run that plays sounds. No FFmpeg type here.

#include "platform/sound/SoundDecoder.h"

// Makes the decoder; the caller owns it. Never fails.
extern "C" platform::SoundDecoder* tw_ffmpeg_make_sound_decoder();

namespace platform::ffmpeg {

inline constexpr const char* kModuleEntry = "tw_ffmpeg_make_sound_decoder";
inline constexpr const char* kModuleFile = "libtw_ffmpeg_decoder.so";

}  // namespace platform::ffmpeg
