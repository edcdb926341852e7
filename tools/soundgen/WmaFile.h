#pragma once
// Writing synthesised samples as a WMA version 2 (.wma) file in an ASF
// container, encoded with FFmpeg; only the build tools write sounds.

#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

constexpr int kDefaultBitRate = 64000;

// Replaces the file at a host path. Answers the error text, empty on success.
std::string WriteWma(const std::string& path, const Samples& samples, int bitRate = kDefaultBitRate);

}  // namespace soundgen
