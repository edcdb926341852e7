#pragma once
// Writing synthesised samples as a WMA version 2 (.wma) file.

#include <string>

#include "tools/soundgen/Synth.h"

namespace soundgen {

constexpr int kDefaultBitRate = 64000;

// Answers the error text, empty on success.
std::string WriteWma(const std::string& path, const Samples& samples, int bitRate = kDefaultBitRate);

}  // namespace soundgen
