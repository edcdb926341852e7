// tumblewick-replay: plays a script against a game folder, headless, on the
// virtual clock, and writes the trace of what the game did.
#include <iostream>
#include <string>

#include "subgames/RegisterAllObjectKinds.h"
#include "tools/common/CommandLine.h"
#include "tools/replay/ReplayRun.h"

int main(int argc, char** argv)
{
    std::string error;
    const auto options = replay::ParseArguments(tools::WordsOf(argc, argv), error);
    if (!options) {
        std::cerr << "tumblewick-replay: " << error << '\n' << replay::kUsage << '\n';
        return replay::kBadUsage;
    }
    RegisterAllObjectKinds();
    replay::Run(*options);
}
