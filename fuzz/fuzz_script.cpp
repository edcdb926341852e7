// A script file: gathered (includes followed), parsed, run with a few action
// words against an object that records every statement, and printed.
#include <memory>
#include <string>
#include <vector>

#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptState.h"
#include "engine/scripts/ScriptVariable.h"
#include "fuzz/FuzzSupport.h"
#include "support/InterpretSpy.h"

namespace {

// What an include line brings in: a small script of its own.
void ReadInclude(const std::string&, ScriptLines& lines)
{
    lines.insert(lines.end(), {"begin", "if action = *click", "included", "endif", "end"});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    engine.Reset();

    auto file = platform::MemoryTextStream(std::string(fuzz::AsText(data, size)));
    const ScriptLines lines = GatherScriptLines(*file, ReadInclude);

    auto script = std::make_shared<ScriptState>();
    script->LetName("fuzz");
    script->Parse(lines);

    // Each run works on a copy of the script and an object that only it
    // owns: an action "release" drops both mid-run, as a screen change does;
    // an action "rerun" starts the script again from inside its own run, as
    // an action that runs a script by name does (bounded in depth and count).
    auto log = std::make_shared<std::vector<std::string>>();
    for (const char* action : {"mouseclick", "nothing", "", "headmouseclick"}) {
        auto owned = std::make_shared<ScriptState>(*script);
        std::shared_ptr<GameObject> object = std::make_shared<InterpretSpy>(log);
        auto* spy = static_cast<InterpretSpy*>(object.get());
        int depth = 0;
        int reruns = 0;
        spy->onInterpret = [&](const std::string& statement) {
            if (statement == "rerun" && depth < 3 && reruns < 32 && owned) {
                ++depth;
                ++reruns;
                owned->Execute(MakeActionVariables(action), object);
                --depth;
            } else if (statement == "release") {
                owned.reset();
                object.reset();  // the run must keep both alive until it returns
            }
        };
        const ScriptState* running = owned.get();
        running->Execute(MakeActionVariables(action), object);
    }

    // The print is not checked against the input: the parse's rules for
    // where a construct ends are loose on purpose ("end" anywhere in a line
    // closes a block), so a print need not parse back to the same tree.
    ScriptLines printed;
    script->PrintScript(printed);
    return 0;
}
