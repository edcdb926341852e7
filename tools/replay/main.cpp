// tumblewick-replay: plays a script against a game folder, headless, on the
// virtual clock, and writes the trace of what the game did.
#include "subgames/RegisterAllObjectKinds.h"
#include "tools/replay/ReplayRun.h"

int main(int argc, char** argv)
{
    int endStatus = 0;
    const auto options = replay::ReadArguments(argc, argv, endStatus);
    if (!options)
        return endStatus;
    RegisterAllObjectKinds();
    replay::Run(*options);
}
