#pragma once
// The FFmpeg sound decoder: WMA in its ASF container (.wma files). The
// executables built with it call RegisterFfmpegSoundDecoder at start; FFmpeg
// itself is loaded only when the first sound is decoded (FfmpegModule.h).
// This header names no FFmpeg type.

#include <memory>

#include "platform/sound/SoundDecoder.h"

namespace platform {

std::unique_ptr<SoundDecoder> MakeFfmpegSoundDecoder();
// Installs one decoder for the whole run (platform::SetSoundDecoder).
void RegisterFfmpegSoundDecoder();

}  // namespace platform
