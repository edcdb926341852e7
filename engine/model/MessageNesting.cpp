/*
 * All guards share one function-local Nesting. Constructors decide whether to allow and count up,
 * destructors count down, so guards must end in reverse order of creation, as scoped locals do.
 */
#include "engine/model/MessageNesting.h"

#include <string>
#include <unordered_set>

#include "platform/Trace.h"

namespace GlobalVariables {

namespace {

struct Nesting {
    int depth = 0;
    bool stopped = false;  // a delivery went too deep; cleared at the outermost return
    std::unordered_set<std::string> reported;
};

Nesting& Deliveries()
{
    static Nesting nesting;
    return nesting;
}

void ReportTooDeep(std::string_view receiver, std::string_view message)
{
    // reported is never cleared, so each message text is reported once per program run.
    if (!Deliveries().reported.emplace(message).second)
        return;
    platform::Report(receiver, "messages nest more than " + std::to_string(kMostNestedDeliveries) + " deep: \"" +
                                   std::string(message) + "\" is dropped, with every message it would still set off");
}

}  // namespace

MessageNesting::MessageNesting(std::string_view receiver, std::string_view message)
{
    Nesting& nesting = Deliveries();
    // The first guard sees depth 0, so the 257th nested one sees 256 and stops the chain; while
    // stopped, deeper guards skip this check.
    if (!nesting.stopped && nesting.depth >= kMostNestedDeliveries) {
        nesting.stopped = true;
        ReportTooDeep(receiver, message);
    }
    m_allowed = !nesting.stopped;
    ++nesting.depth;
}

MessageNesting::~MessageNesting()
{
    Nesting& nesting = Deliveries();
    if (--nesting.depth == 0)
        nesting.stopped = false;
}

}  // namespace GlobalVariables
