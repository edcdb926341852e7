#pragma once
// Reading the records of the game's data files: fixed runs of lines, one
// after the other up to the end of the file, with the faults a hand-written
// file can have reported once, naming the file, and read past.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextStream;
}

namespace DataRecords {

using Record = std::vector<std::string>;

// The next count lines, the first of them already read as firstLine. A record
// cut short by the end of the file answers nothing and is reported as dropped,
// unless all it holds is one empty line (a blank line at the end of a file).
std::optional<Record> CompleteRecord(platform::TextStream& file, std::string firstLine, std::size_t count,
                                     std::string_view fileName);
// The same, reading the first line too.
std::optional<Record> ReadRecord(platform::TextStream& file, std::size_t count, std::string_view fileName);

// Whether a file of records may say "nothing" on its first line for none.
enum class NothingForm { Allowed, NotAllowed };

// Reads records of count lines up to the end of the file and hands each
// complete one to take; a record cut short is dropped (see CompleteRecord).
void ReadRecords(platform::TextStream& file, std::size_t count, std::string_view fileName, NothingForm form,
                 const std::function<void(const Record&)>& take);

// A number line rounded half to even; a line that is not a number is
// reported (what names the field) and reads as 0.
std::int16_t ReadInt16(std::string_view line, std::string_view fileName, std::string_view what);
std::int32_t ReadInt32(std::string_view line, std::string_view fileName, std::string_view what);

// The line without leading and trailing blanks (spaces and tabs).
std::string TrimBlanks(std::string_view line);

// Reports a second record of a name already taken; the first one stays.
void ReportDuplicate(std::string_view fileName, std::string_view what, std::string_view name);

}  // namespace DataRecords
