// Text streams: files read a piece at a time as their lines are asked for
// (a text in memory handed out the same way); writes gathered and stored
// when the stream closes (a replacing write crash-safely, an appending one at
// the end of the file).
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"
#include "platform/Trace.h"

namespace platform {

namespace {

// Some editors start a file they save with a UTF-8 byte-order mark; it is
// not part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What a file stream reads at a time.
constexpr std::size_t kPiece = 64 * 1024;
constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);

// A stream that reads a text and takes no writes. The text is held in
// memory whole, or read from a file as the lines asked for need it: the
// text held always starts with the next line whole (or the first
// kLongestTextLine bytes of a longer one), so that the end of the stream is
// known without reading on, and a file of any size costs a piece or two.
class ReadingStream final : public TextStream {
public:
    ReadingStream(std::string text, std::string name) : m_text(std::move(text)), m_name(std::move(name))
    {
        SkipByteOrderMark();
    }
    // The stream owns fd; it reads no more than mostBytes of the file.
    ReadingStream(int fd, std::string name, std::size_t mostBytes)
        : m_name(std::move(name)), m_fd(fd), m_mostBytes(mostBytes)
    {
        while (m_text.size() < kByteOrderMark.size() && More()) {
        }
        SkipByteOrderMark();
        HoldTheNextLine();
    }
    ~ReadingStream() override { StopReading(); }
    ReadingStream(const ReadingStream&) = delete;
    ReadingStream& operator=(const ReadingStream&) = delete;

    bool AtEndOfStream() const override { return m_position >= m_text.size(); }

    // A line ends at CR LF, LF or a lone CR; the last line needs no end.
    std::string ReadLine() override
    {
        if (AtEndOfStream())
            return {};
        ++m_lineNumber;
        const std::size_t end = m_text.find_first_of("\r\n", m_position);
        if (end == std::string::npos && m_text.size() - m_position > kLongestTextLine) {
            std::string line = m_text.substr(m_position, kLongestTextLine);
            ReportLongLine();
            SkipToTheNextLine();
            return line;
        }
        const std::size_t length = (end == std::string::npos ? m_text.size() : end) - m_position;
        std::string line = m_text.substr(m_position, std::min(length, kLongestTextLine));
        if (length > kLongestTextLine)
            ReportLongLine();
        m_position += length;
        if (end != std::string::npos)
            PassLineEnd();
        HoldTheNextLine();
        return line;
    }

    std::string ReadAll() override
    {
        while (More()) {
        }
        std::string rest = AtEndOfStream() ? std::string() : m_text.substr(m_position);
        m_position = m_text.size();
        return rest;
    }

    void Write(std::string_view) override { m_lostWrites = true; }
    void WriteLine(std::string_view) override { m_lostWrites = true; }

    bool Close() override
    {
        StopReading();
        m_open = false;
        m_text.clear();
        m_position = 0;
        return !m_lostWrites;
    }

    bool IsOpen() const override { return m_open; }

private:
    void SkipByteOrderMark()
    {
        if (m_text.starts_with(kByteOrderMark))
            m_position = kByteOrderMark.size();
    }

    // Reads the next piece of the file onto the text held; false at the end
    // of the file, or of what may be read of it (the part of a line torn
    // there is no line, and goes).
    bool More()
    {
        if (m_fd < 0)
            return false;
        if (m_read == m_mostBytes) {
            char probe = 0;
            if (ReadSome(&probe, 1) > 0) {
                ReportReadNoFurther(m_name, m_mostBytes);
                const std::size_t lastEnd = m_text.find_last_of("\r\n");
                m_text.resize(lastEnd == std::string::npos || lastEnd < m_position ? m_position : lastEnd + 1);
            }
            StopReading();
            return false;
        }
        const std::size_t held = m_text.size();
        m_text.resize(held + std::min(kPiece, m_mostBytes - m_read));
        const ssize_t got = ReadSome(m_text.data() + held, m_text.size() - held);
        m_text.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            StopReading();
            return false;
        }
        m_read += static_cast<std::size_t>(got);
        return true;
    }

    ssize_t ReadSome(char* into, std::size_t count) const
    {
        ssize_t got = 0;
        do
            got = ::read(m_fd, into, count);
        while (got < 0 && errno == EINTR);
        return got;
    }

    void StopReading()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // Reads on until the text held from the next line on holds the line
    // whole, or more of it than a line may hold.
    void HoldTheNextLine()
    {
        if (m_fd < 0)
            return;
        if (m_position >= kPiece) {
            m_text.erase(0, m_position);
            m_position = 0;
        }
        std::size_t searched = m_position;
        while (m_text.find_first_of("\r\n", searched) == std::string::npos &&
               m_text.size() - m_position <= kLongestTextLine) {
            searched = m_text.size();
            if (!More())
                return;
        }
    }

    // After a line's CR or LF; an LF after a CR belongs to it.
    void PassLineEnd()
    {
        const bool carriageReturn = m_text[m_position] == '\r';
        ++m_position;
        if (carriageReturn && m_position == m_text.size())
            More();
        if (carriageReturn && m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
    }

    // The rest of a line longer than any line may be is read past, holding
    // a piece of it at a time.
    void SkipToTheNextLine()
    {
        for (;;) {
            const std::size_t end = m_text.find_first_of("\r\n", m_position);
            if (end != std::string::npos) {
                m_position = end;
                PassLineEnd();
                HoldTheNextLine();
                return;
            }
            m_text.clear();
            m_position = 0;
            if (!More())
                return;
        }
    }

    // Once per stream: a file of long lines gives one report, not thousands;
    // and once a run, so that the file read again tells it no more.
    void ReportLongLine()
    {
        if (m_reportedLongLine)
            return;
        m_reportedLongLine = true;
        ReportMistake(m_name, "line " + std::to_string(m_lineNumber) + " is longer than " +
                                  std::to_string(kLongestTextLine / 1024) + " KiB; it is cut there");
    }

    std::string m_text;
    std::string m_name;
    std::size_t m_position = 0;
    int m_fd = -1;
    std::size_t m_read = 0;
    std::size_t m_mostBytes = kWholeFile;
    std::size_t m_lineNumber = 0;
    bool m_open = true;
    bool m_lostWrites = false;
    bool m_reportedLongLine = false;
};

enum class WriteKind { Replace, Append };

// A stream that writes a file. Nothing reaches the disk before Close (or
// the end of the stream's life), so a run that dies half-way through a
// replacing write leaves the old file whole.
class WritingStream final : public TextStream {
public:
    // made: the file did not exist before the stream was opened.
    WritingStream(std::string hostPath, WriteKind kind, bool made)
        : m_hostPath(std::move(hostPath)), m_kind(kind), m_made(made)
    {
    }
    ~WritingStream() override { Close(); }

    bool AtEndOfStream() const override { return true; }
    std::string ReadLine() override { return {}; }
    std::string ReadAll() override { return {}; }

    void Write(std::string_view text) override
    {
        if (m_open)
            m_pending += text;
    }

    void WriteLine(std::string_view text) override
    {
        Write(text);
        Write(kLineEnd);
    }

    bool Close() override
    {
        if (!m_open)
            return m_stored;
        m_open = false;
        m_stored = m_kind == WriteKind::Replace ? hostfiles::ReplaceHostFile(m_hostPath, m_pending)
                                                : hostfiles::AppendHostFile(m_hostPath, m_pending);
        m_pending.clear();
        if (!m_stored && m_made)
            RemoveIfEmpty();
        return m_stored;
    }

    bool IsOpen() const override { return m_open; }

private:
    // The file made empty at the opening holds nothing of what was to be
    // written: a reader would take it for a file written empty.
    void RemoveIfEmpty() const
    {
        struct stat info {};
        if (::lstat(m_hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 &&
            ::unlink(m_hostPath.c_str()) == 0)
            hostfiles::ListingChanged(hostfiles::FolderOf(m_hostPath));
    }

    std::string m_hostPath;
    WriteKind m_kind;
    bool m_made;
    std::string m_pending;
    bool m_open = true;
    bool m_stored = false;
};

bool CreateEmptyFile(const std::string& hostPath)
{
    if (hostfiles::NameFails(hostPath))
        return false;
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    hostfiles::ListingChanged(hostfiles::FolderOf(hostPath));
    return true;
}

}  // namespace

std::unique_ptr<TextStream> OpenTextFile(std::string_view gamePath, OpenMode mode, bool create, ReadLength length)
{
    const std::string hostPath = ResolvePath(gamePath);
    if (hostPath.empty())
        return nullptr;
    const bool made = !hostfiles::IsRegularFile(hostPath);
    if (made) {
        // A folder of that name, or a missing file without create.
        if (!create || ::access(hostPath.c_str(), F_OK) == 0 || !CreateEmptyFile(hostPath))
            return nullptr;
    }
    switch (mode) {
    case OpenMode::ForReading: {
        const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return nullptr;
        // A FIFO put there since it was looked at would block every read.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<ReadingStream>(fd, std::string(gamePath),
                                               length == ReadLength::DataFile ? kLongestDataFile : kWholeFile);
    }
    case OpenMode::ForWriting:
    case OpenMode::ForAppending:
        if (::access(hostPath.c_str(), W_OK) != 0)
            return nullptr;
        return std::make_unique<WritingStream>(
            hostPath, mode == OpenMode::ForWriting ? WriteKind::Replace : WriteKind::Append, made);
    }
    return nullptr;
}

void ReportReadNoFurther(std::string_view gamePath, std::size_t mostBytes)
{
    const std::string bound =
        mostBytes % 1024 == 0 ? std::to_string(mostBytes / 1024) + " KiB" : std::to_string(mostBytes) + " bytes";
    ReportMistake(gamePath, "is longer than " + bound + "; what follows is ignored");
}

std::unique_ptr<TextStream> MemoryTextStream(std::string text, std::string name)
{
    return std::make_unique<ReadingStream>(std::move(text), std::move(name));
}

std::unique_ptr<TextStream> UnopenedTextStream()
{
    auto stream = std::make_unique<ReadingStream>(std::string(), std::string());
    stream->Close();
    return stream;
}

}  // namespace platform
