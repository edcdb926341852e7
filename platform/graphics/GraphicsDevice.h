#pragma once
// Whether the machine has a graphics device OpenGL could draw with, judged
// by the device files alone: a card or render node of the kernel's direct
// rendering manager, or a graphics processor of NVIDIA's own driver. Without
// one, every OpenGL context would come from a software renderer, and making
// one only to learn that costs the start of the game hundreds of
// milliseconds and leaves the renderer's threads and libraries behind.

#include <filesystem>

namespace platform {

bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

}  // namespace platform
