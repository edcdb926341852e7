/*
 * Reads line-based data files as records of a fixed number of lines and converts their fields,
 * reporting each mistake against the file name and going on with a fallback. ReadRecords hands
 * each complete record to the callback in file order; a record cut off by the end of the file is
 * dropped with a report. The number readers turn unparsable text into 0.
 */
#include "engine/globals/DataRecords.h"

#include <utility>

#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

namespace DataRecords {

namespace {

std::string NotANumber(std::string_view line, std::string_view what)
{
    return std::string(what) + " \"" + std::string(line) + "\" is not a number; 0 is used";
}

}  // namespace

std::optional<Record> CompleteRecord(platform::TextStream& file, std::string firstLine, std::size_t count,
                                     std::string_view fileName)
{
    Record record;
    record.reserve(count);
    record.push_back(std::move(firstLine));
    while (record.size() < count && !file.AtEndOfStream())
        record.push_back(file.ReadLine());
    if (record.size() == count)
        return record;
    // A lone empty line at the end is taken as a trailing blank line and dropped without a report;
    // with count 3 and only two lines read, the report says "2 of 3 lines".
    const bool blankTail = record.size() == 1 && record.front().empty();
    if (!blankTail)
        platform::ReportMistake(fileName, "ends inside the record \"" + record.front() + "\" (" +
                                              std::to_string(record.size()) + " of " + std::to_string(count) +
                                              " lines); the record is dropped");
    return std::nullopt;
}

std::optional<Record> ReadRecord(platform::TextStream& file, std::size_t count, std::string_view fileName)
{
    return CompleteRecord(file, file.ReadLine(), count, fileName);
}

void ReadRecords(platform::TextStream& file, std::size_t count, std::string_view fileName, NothingForm form,
                 const std::function<void(const Record&)>& take)
{
    if (file.AtEndOfStream())
        return;
    std::string firstLine = file.ReadLine();
    // The nothing word counts only on the very first line, and an empty file never calls take.
    if (form == NothingForm::Allowed && Text::IsNothing(firstLine))
        return;
    if (auto record = CompleteRecord(file, std::move(firstLine), count, fileName))
        take(*record);
    while (!file.AtEndOfStream())
        if (auto record = ReadRecord(file, count, fileName))
            take(*record);
}

std::int16_t ReadInt16(std::string_view line, std::string_view fileName, std::string_view what)
{
    // With line "abc" and what "x", the report reads: x "abc" is not a number; 0 is used.
    const std::optional<double> value = Numbers::Parse(line);
    if (!value) {
        platform::ReportMistake(fileName, NotANumber(line, what));
        return 0;
    }
    return Numbers::RoundToInt16(*value);
}

std::int32_t ReadInt32(std::string_view line, std::string_view fileName, std::string_view what)
{
    const std::optional<double> value = Numbers::Parse(line);
    if (!value) {
        platform::ReportMistake(fileName, NotANumber(line, what));
        return 0;
    }
    return Numbers::RoundToInt32(*value);
}

std::string TrimBlanks(std::string_view line)
{
    // Only spaces and tabs count as blanks; "  a b\t" gives "a b", and an all-blank line gives the
    // empty text.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(" \t");
    return std::string(line.substr(first, last - first + 1));
}

void ReportDuplicate(std::string_view fileName, std::string_view what, std::string_view name)
{
    platform::ReportMistake(
        fileName, "has a second " + std::string(what) + " \"" + std::string(name) + "\"; the first one is kept");
}

}  // namespace DataRecords
