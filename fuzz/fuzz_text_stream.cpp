// The line rules of text streams: a line ends at CR LF, LF or a lone CR, the
// last line needs no end and a UTF-8 byte-order mark at the start is
// skipped. A memory stream must cut the input as the rule says, a stream
// over a file holding the input must cut it the same way, and a file
// written through a stream holds exactly what was written.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"

namespace {

// The rule, written out plainly; with readAllAfter lines read, the rest of
// the text is taken whole.
std::vector<std::string> ExpectedLines(std::string_view text, int readAllAfter)
{
    std::vector<std::string> lines;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size()) {
        if (static_cast<int>(lines.size()) == readAllAfter) {
            lines.push_back("<all>" + std::string(text.substr(at)));
            break;
        }
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(at, end - at));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return lines;
}

// Reads lines until the end; the first byte of the input says after how
// many lines the rest is taken whole with ReadAll.
std::vector<std::string> ReadThrough(platform::TextStream& stream, int readAllAfter)
{
    std::vector<std::string> lines;
    while (!stream.AtEndOfStream()) {
        if (static_cast<int>(lines.size()) == readAllAfter) {
            lines.push_back("<all>" + stream.ReadAll());
            fuzz::Check(stream.AtEndOfStream(), "a stream is not at its end after ReadAll");
            break;
        }
        lines.push_back(stream.ReadLine());
    }
    fuzz::Check(stream.ReadLine().empty(), "a stream at its end still gives a line");
    fuzz::Check(stream.ReadAll().empty(), "a stream at its end still gives text");
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder("streams");
    if (size == 0)
        return 0;
    const int readAllAfter = data[0] % 8 == 7 ? -1 : data[0] % 8;
    const std::string text(fuzz::AsText(data + 1, size - 1));

    const std::vector<std::string> expected = ExpectedLines(text, readAllAfter);
    auto memory = platform::MemoryTextStream(text);
    fuzz::Check(ReadThrough(*memory, readAllAfter) == expected, "a memory stream cuts lines against the rule");

    const std::string path = folder.File("lines.txt");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    auto file = platform::OpenTextFile(path, platform::OpenMode::ForReading, false);
    fuzz::Check(file != nullptr, "a file just written cannot be opened");
    fuzz::Check(ReadThrough(*file, readAllAfter) == expected, "a file stream cuts lines unlike a memory stream");
    fuzz::Check(file->Close(), "closing a read stream reports lost writes");

    auto writer = platform::OpenTextFile(folder.File("written.txt"), platform::OpenMode::ForWriting, true);
    fuzz::Check(writer != nullptr, "a file cannot be opened for writing");
    writer->Write(text);
    writer->WriteLine("end");
    fuzz::Check(writer->Close(), "a written stream reports a failure");
    fuzz::Check(platform::ReadWholeFile(folder.File("written.txt")) == text + "end\r\n",
                "a written file does not hold what was written");
    return 0;
}
