#pragma once
// The file helpers of module GlobalVariables: existence, deletion and the one
// way the game opens its text files, with its single failure message.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Files.h"

namespace GlobalVariables {

using platform::OpenMode;
using platform::ReadLength;

// Whether a missing file is made (empty) before it is opened.
enum class Create { No, Yes };

// A file, not a folder, exists at path; an empty path gives false.
bool DoesFileExist(std::string_view path);
// Deletes the file, also a read-only one, when it exists.
void DeleteFileIfExists(std::string_view path);

// Opens a text file for reading (OpenMode::ForReading) or for writing anew
// (OpenMode::ForWriting). Without create, a missing file, and likewise one
// that exists but cannot be read, shows the box "File {path} not found".
// Never answers a null pointer: a file that could not be opened gives a
// stream that is at its end, reads empty lines and drops writes; IsOpen()
// tells the two apart where a caller must know. A data file is read no
// further than platform::kLongestDataFile; a file the game keeps for the
// player is read whole (ReadLength::Whole).
std::unique_ptr<platform::TextStream> OpenTextStream(std::string_view path, OpenMode mode, Create create,
                                                     ReadLength length = ReadLength::DataFile);
// The first count bytes of a file, read whole when shorter; a file that is
// missing or cannot be read shows the same box and gives nothing.
std::optional<std::string> ReadFileStart(std::string_view path, std::size_t count);

// A text file opened for reading as OpenTextStream opens it (the same box,
// and a stream that is not open, for a file that cannot be read), for a
// reader that needs no more than its first mostBytes bytes: only they are
// read, up to the last line end among them, so that no line is read torn
// and a crafted file of any size costs no more.
struct TextFileStart {
    std::unique_ptr<platform::TextStream> stream;
    // The file holds more: a reader that finds the end of the stream
    // before it has its lines has run into the bound.
    bool cut = false;
};
TextFileStart OpenTextStreamStart(std::string_view path, std::size_t mostBytes);
// Reports, once a run, that the reader of a file stopped at that bound.
void ReportReadNoFurther(std::string_view path, std::size_t mostBytes);

}  // namespace GlobalVariables
