#pragma once
// Writing sounds as WMA version 2 in an ASF (.wma) file, for the tools that
// make the game's sounds. This header names no FFmpeg type.

#include <span>
#include <string>

namespace platform {

struct PcmView {
    int sampleRate = 44100;
    int channels = 1;                 // 1 or 2
    std::span<const float> samples;  // interleaved, in [-1, 1]
};

// Encodes the samples into the file at a host path (replaced when it
// exists). Answers the error text, empty on success.
std::string EncodeWmaV2(const std::string& hostPath, const PcmView& pcm, int bitRate);

}  // namespace platform
