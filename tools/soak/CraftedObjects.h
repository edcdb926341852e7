#pragma once
// Crafted objects planted in the soak's copy of the demo, so that random
// play keeps running into data made to hurt: in the first hall, beside its
// doors, a door whose script nests 20,000 conditions deep and a door whose
// script tells itself, twice, to run again. The engine refuses the one and
// cuts the other short, and reports each; the soak allows those reports.
// An arcade door in each hall and in the elevator takes the player into the
// four sub-games in turn, one a click, which random play would seldom reach
// through the patients; nothing about them may be reported.

#include <string>
#include <string_view>

namespace soak {

// Plants the objects into the game folder (a copy of the built demo);
// answers a message naming what went wrong, or nothing when all went well.
std::string PlantCraftedObjects(const std::string& gameFolder);

// Whether a line the engine wrote on standard error is a report about the
// planted objects.
bool IsReportOnCraftedObjects(std::string_view line);

}  // namespace soak
