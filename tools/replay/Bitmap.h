#pragma once
// Writes a shown frame as an uncompressed 24-bit BMP file.

#include <string>

#include "platform/graphics/FrameBuffer.h"

namespace replay {

// Answers false when the file could not be written whole.
bool WriteBmp24(const std::string& hostPath, const platform::FrameBuffer& frame);

}  // namespace replay
