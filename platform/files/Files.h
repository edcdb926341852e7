#pragma once
// Files and paths. The game names files by Windows paths: the program folder
// followed by "\Info\..." with backslashes, doubled separators and any letter
// case. They are mapped to host paths by turning "\" into "/" and resolving
// each component without regard to case. Text files are 8-bit text read line
// by line (a line ends at CR LF, LF or CR; a UTF-8 byte-order mark at the
// start is skipped) and written with CR LF.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host path for a game path. A component that exists in another case
// resolves to the existing name; a missing one keeps the spelling given.
// Under a confinement (below) a path leading outside the folder resolves to
// the empty path, which every operation here takes as a missing file.
std::string ResolvePath(std::string_view gamePath);
// The host path to show a person in a message or a report: ResolvePath's,
// but also for a path the confinement refuses, so that the message still
// names the file it is about.
std::string ShownPath(std::string_view gamePath);
// Where a game path really leads: its host path with symbolic links
// followed and "." and ".." gone, so that two spellings of one file compare
// equal. Nothing when its folder is missing.
std::optional<std::string> CanonicalPath(std::string_view gamePath);
// From now on a game path is refused when it leads outside this folder,
// through ".." or a symbolic link, and each refused path is reported once.
// An empty folder lifts the confinement.
void ConfineFilesTo(std::string_view gameFolder);
// Folder listings are cached; changes made through this layer update the
// cache, and a name not found re-reads a folder whose time stamp moved.
// This drops the cache altogether, and the folders' canonical paths too.
void ForgetCachedListings();

bool FileExists(std::string_view gamePath);  // a file, not a folder
bool DirectoryExists(std::string_view gamePath);
// Deletes a file, also a read-only one; answers false when it could not.
bool DeleteFile(std::string_view gamePath);
bool CopyFile(std::string_view fromGamePath, std::string_view toGamePath);    // overwrites
bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath);  // replaces
// The whole content, or nothing when the file cannot be read.
std::optional<std::string> ReadWholeFile(std::string_view gamePath);
// The first count bytes (all of the file when it is shorter), or nothing
// when the file cannot be read: for a file whose reader takes no more.
std::optional<std::string> ReadFileStart(std::string_view gamePath, std::size_t count);
// Replaces a file crash-safely: a temporary file in the same folder, flushed
// and synced, then renamed over the old one. On failure the old file stays
// as it was and false is returned.
bool ReplaceFileContents(std::string_view gamePath, std::string_view contents);
// Removes the temporary files of replacements that never finished (the
// run was killed) anywhere under a folder, unless another running process
// wrote them. Answers how many were removed. A folder is cleaned once a
// run: later calls for it answer 0 at once.
int RemoveStaleTemporaryFiles(std::string_view gameFolder);

// A text stream as the scripting runtime gives it: read line, read all,
// write line, end of stream, close. A stream whose file could not be opened
// is at its end and takes no writes.
//
// No line of game data comes near kLongestTextLine bytes; a longer one is
// cut there (the rest of it is skipped, so the next line read is the next
// line of the file) and reported, so that a crafted file cannot make every
// copy of a name or a word cost megabytes.
inline constexpr std::size_t kLongestTextLine = 64 * 1024;
// A text file is read a piece at a time as its lines are asked for, so a
// reader that takes a few lines reads no further. No data file of a game
// comes near kLongestDataFile bytes (a whole game's lists hold a few KiB):
// a data file is read no further than that, up to its last line end there,
// and what follows is reported once, so that a file grown by gigabytes
// costs no more than this.
inline constexpr std::size_t kLongestDataFile = 4 << 20;

class TextStream {
public:
    virtual ~TextStream() = default;
    virtual bool AtEndOfStream() const = 0;
    virtual std::string ReadLine() = 0;  // empty at the end of the stream
    virtual std::string ReadAll() = 0;
    virtual void Write(std::string_view text) = 0;
    virtual void WriteLine(std::string_view text) = 0;  // text followed by kLineEnd
    // Flushes and closes; answers false when anything written was lost.
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;
};

// What WriteLine puts after each line.
inline constexpr std::string_view kLineEnd = "\r\n";

enum class OpenMode { ForReading = 1, ForWriting = 2, ForAppending = 8 };

// How far a text file is read: a data file of the game no further than
// kLongestDataFile; a file the game keeps for the player (the saved game)
// whole, however long.
enum class ReadLength { DataFile, Whole };

// Opens a text stream; with create a missing file is made empty first. Writing
// replaces the whole content; a write that fails on a file the stream made
// takes the empty file away again, so that a full disk leaves no file rather
// than an empty one. Answers nothing when the file cannot be opened.
std::unique_ptr<TextStream> OpenTextFile(std::string_view gamePath, OpenMode mode, bool create,
                                         ReadLength length = ReadLength::DataFile);
// Reports, once a run, that the reader of a file read no further than
// mostBytes of it.
void ReportReadNoFurther(std::string_view gamePath, std::size_t mostBytes);
// A stream over text in memory (for readers tested without files); name
// stands for the file in reports.
std::unique_ptr<TextStream> MemoryTextStream(std::string text, std::string name = "text in memory");
// A stream for a file that could not be opened: at its end, takes no writes.
std::unique_ptr<TextStream> UnopenedTextStream();

// Fault hooks for tests: the next operations matching a path fail as asked.
struct FileFaults {
    // Writes to a file whose path contains this text fail after so many bytes.
    std::string failWritesTo;
    std::size_t failAfterBytes = 0;
    // Renames onto a path that contains this text fail.
    std::string failRenamesTo;
    // Every write fails as on a full disk.
    bool diskFull = false;
};
void SetFileFaults(FileFaults faults);
// Files named so (the last part of the path, without regard to case; "*"
// names every file) can be neither made, written, renamed onto nor deleted,
// as in a folder the program may not write to.
void SetFailingFileNames(std::vector<std::string> names);
// Clears both kinds of faults.
void ClearFileFaults();

}  // namespace platform
