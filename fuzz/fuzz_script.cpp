// A script file: gathered (includes followed), parsed, run with a few action
// words against an object that records every statement, and printed.
#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptFile.h"
#include "engine/ScriptState.h"
#include "engine/ScriptVariable.h"
#include "fuzz/FuzzSupport.h"
#include "support/InterpretSpy.h"

namespace {

// What an include line brings in: a small script of its own.
void ReadInclude(const std::string&, ScriptLines& lines)
{
    lines.insert(lines.end(), {"begin", "if action = *click", "included", "endif", "end"});
}

// An action "rerun" starts the script again from inside its own run, as a
// real action that runs a script by name does; the depth is bounded.
void RunAll(const ScriptState& script, const std::shared_ptr<InterpretSpy>& spy)
{
    for (const char* action : {"mouseclick", "nothing", "", "headmouseclick"})
        script.Execute(MakeActionVariables(action), spy);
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

    auto log = std::make_shared<std::vector<std::string>>();
    auto spy = std::make_shared<InterpretSpy>(log);
    int depth = 0;
    spy->onInterpret = [&](const std::string& statement) {
        if (statement == "rerun" && depth < 3) {
            ++depth;
            script->Execute(MakeActionVariables("mouseclick"), spy);
            --depth;
        }
    };
    RunAll(*script, spy);
    spy->onInterpret = nullptr;

    // The print is not checked against the input: the parse's rules for
    // where a construct ends are loose on purpose ("end" anywhere in a line
    // closes a block), so a print need not parse back to the same tree.
    ScriptLines printed;
    script->PrintScript(printed);
    return 0;
}
