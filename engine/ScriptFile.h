#pragma once
// Reading a script file into the lines its parse sees. A line that contains
// "subscript" anywhere, in any case, is an include line: it is replaced by
// all lines of the file its second blank-separated word names. Included
// lines are taken as they are; include lines inside them stay ordinary lines.

#include <functional>
#include <string>

#include "engine/Command.h"

namespace platform {
class TextStream;
}

// Appends every line of the named include file (the word as written, before
// any path expansion) to lines. The object loader and the global script
// table each expand and open the name in their own way.
using ScriptIncludeReader = std::function<void(const std::string& fileName, ScriptLines& lines)>;

// Every line of the stream up to its end, includes followed once. An include
// line without a file name brings in nothing.
ScriptLines GatherScriptLines(platform::TextStream& file, const ScriptIncludeReader& readInclude);
