// An animation's directive file read as its loader reads it: every "spline"
// line starts a section; each section read is walked for a while.
#include <memory>
#include <string>

#include "engine/model/SplineState.h"
#include "engine/globals/Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kSteps = 2000;

void Walk(SplineState& spline)
{
    for (int step = 0; step < kSteps && !spline.IsSplineDone(); ++step) {
        spline.GetNextCoords();
        fuzz::Check(spline.GetSegmentIndex() >= 0, "the spline walker left its corners");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    engine.Reset();

    auto info = platform::MemoryTextStream(std::string(fuzz::AsText(data, size)));
    while (!info->AtEndOfStream()) {
        if (!Text::EqualsNoCase(info->ReadLine(), "spline"))
            continue;
        SplineState spline;
        const std::string problem = spline.ProcessDirective(*info);
        if (problem.empty()) {
            fuzz::Check(spline.GetStepSize() > 0, "a spline was accepted with a step of 0 or less");
            Walk(spline);
        } else {
            Walk(spline);  // a refused section never moves, and must not fail either
        }
    }
    return 0;
}
