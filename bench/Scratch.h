#pragma once
// The one folder a benchmark program writes its files in (copies of the
// demo, scripts for the harness, the offscreen screen's description),
// under the system's temporary folder, made at its first use and removed
// with everything in it when the program ends.

#include <filesystem>

namespace bench {

const std::filesystem::path& ScratchFolder();

}  // namespace bench
