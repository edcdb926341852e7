#pragma once
// Reading a script file into the lines its parse sees. A line that contains
// "subscript" anywhere, in any case, is an include line: it is replaced by
// all lines of the file its second blank-separated word names. Included
// lines are taken as they are; include lines inside them stay ordinary lines.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scripts/Command.h"

namespace platform {
class TextStream;
}
class ScriptState;

// Opens the named include file (the word as written, before any path
// expansion) for reading; one that cannot be opened gives a stream at its
// end. The object loader and the global script table each expand and open
// the name in their own way.
using ScriptIncludeReader = std::function<std::unique_ptr<platform::TextStream>(const std::string& fileName)>;

// The longest script, its includes brought in. Real scripts hold a few
// dozen lines; without a bound a few include lines naming a long file
// would gather millions. The bound leaves room for a script nested past
// kMostScriptNesting thousands deep, which is refused for its depth.
inline constexpr std::size_t kMostScriptLines = 200000;
inline constexpr std::size_t kMostScriptBytes = 4 << 20;

// Where the lines of a gathered script came from, so that a report can name
// the line in the file the author wrote.
class ScriptLineOrigins {
public:
    // An include line of the file (its 1-based line) that brought in count
    // lines, the first of them at gathered position firstPos.
    void AddInclude(std::string fileName, std::int32_t fileLine, std::int32_t firstPos, std::int32_t count);
    // Gathered position pos as "line 12", or as "line 3 of the included file
    // common.txt (included on line 12)".
    std::string Describe(std::int32_t pos) const;

private:
    struct Include {
        std::string fileName;
        std::int32_t fileLine;
        std::int32_t firstPos;
        std::int32_t count;
    };
    std::vector<Include> m_includes;
};

// Every line of the stream up to its end, includes followed once. An include
// line without a file name brings in nothing. origins, when given, learns
// where each line came from. Nothing when the lines gathered pass
// kMostScriptLines or kMostScriptBytes: the reading stops there.
std::optional<ScriptLines> GatherScriptLines(platform::TextStream& file, const ScriptIncludeReader& readInclude,
                                             ScriptLineOrigins* origins = nullptr);

// Gathers the lines of the script file named fileName and parses them into
// script. A script that nests too deep is reported, naming the file and the
// line, and does nothing; so does one that is too long, or that does not fit
// in memory.
void ParseScriptFile(ScriptState& script, platform::TextStream& file, std::string_view fileName,
                     const ScriptIncludeReader& readInclude);
