#pragma once
// The hall of a copy of the demo with a crowd of extra doors: copies of the
// tool room's door, each an object of its own (its own folder and name),
// stacked in two bands at the hall's left and right edges, away from the
// middle of the screen where the benchmarks move the mouse. Each door runs
// its script on every mouse move, as the hall's own doors do, and draws
// every frame, so that a crowded screen is measured against the same screen
// with only its own doors.

#include <filesystem>

namespace bench {

// Each door reads a picture file of its own, or all read the tool room
// door's one file.
enum class CrowdPictures { OwnEach, SharedOne };

void AddCrowdToHall(const std::filesystem::path& demoFolder, int doors, CrowdPictures pictures);

}  // namespace bench
