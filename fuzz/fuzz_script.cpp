// A script file: gathered (includes followed), parsed, run with a few action
// words against an object that records every statement, and printed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptState.h"
#include "engine/scripts/ScriptVariable.h"
#include "engine/globals/Text.h"
#include "fuzz/FuzzSupport.h"
#include "support/InterpretSpy.h"

namespace {

// What an include line brings in: a small script of its own.
std::unique_ptr<platform::TextStream> ReadInclude(const std::string&)
{
    return platform::MemoryTextStream("begin\nif action = *click\nincluded\nendif\nend\n");
}

constexpr std::size_t kIncludedLines = 5;
constexpr std::size_t kIncludedBytes = 48;

// A script is refused for its length only when it and what its include
// lines bring in could pass the bounds, and one kept keeps within them.
void CheckLength(std::string_view text, const std::optional<ScriptLines>& gathered)
{
    const std::vector<std::string> own = fuzz::LinesOf(text);
    std::size_t includes = 0;
    for (const std::string& line : own)
        includes += Text::ContainsNoCase(line, "subscript") ? 1 : 0;
    if (!gathered) {
        fuzz::Check(own.size() + kIncludedLines * includes > kMostScriptLines ||
                        text.size() + kIncludedBytes * includes > kMostScriptBytes,
                    "a script within the bounds was refused as too long");
        return;
    }
    fuzz::Check(gathered->size() <= kMostScriptLines, "a script longer than the bound was kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    engine.Reset();

    auto file = platform::MemoryTextStream(std::string(fuzz::AsText(data, size)));
    const std::optional<ScriptLines> gathered = GatherScriptLines(*file, ReadInclude);
    CheckLength(fuzz::AsText(data, size), gathered);
    const ScriptLines lines = gathered.value_or(ScriptLines{});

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
