// Text streams: whole files read into memory and handed out line by line;
// writes gathered and stored when the stream closes (a replacing write
// crash-safely, an appending one at the end of the file).
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <string>

#include "platform/files/Files.h"
#include "platform/files/HostFiles.h"
#include "platform/Trace.h"

namespace platform {

namespace {

// Some editors start a file they save with a UTF-8 byte-order mark; it is
// not part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A stream that reads a text held in memory and takes no writes.
class ReadingStream final : public TextStream {
public:
    ReadingStream(std::string text, std::string name)
        : m_text(std::move(text)),
          m_name(std::move(name)),
          m_position(m_text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0)
    {
    }

    bool AtEndOfStream() const override { return m_position >= m_text.size(); }

    // A line ends at CR LF, LF or a lone CR; the last line needs no end.
    std::string ReadLine() override
    {
        if (AtEndOfStream())
            return {};
        ++m_lineNumber;
        std::size_t end = m_text.find_first_of("\r\n", m_position);
        if (end == std::string::npos)
            end = m_text.size();
        std::string line = m_text.substr(m_position, std::min(end - m_position, kLongestTextLine));
        if (end - m_position > kLongestTextLine)
            ReportLongLine();
        if (end == m_text.size()) {
            m_position = end;
            return line;
        }
        m_position = end + 1;
        if (m_text[end] == '\r' && m_position < m_text.size() && m_text[m_position] == '\n')
            ++m_position;
        return line;
    }

    std::string ReadAll() override
    {
        std::string rest = AtEndOfStream() ? std::string() : m_text.substr(m_position);
        m_position = m_text.size();
        return rest;
    }

    void Write(std::string_view) override { m_lostWrites = true; }
    void WriteLine(std::string_view) override { m_lostWrites = true; }

    bool Close() override
    {
        m_open = false;
        m_text.clear();
        m_position = 0;
        return !m_lostWrites;
    }

    bool IsOpen() const override { return m_open; }

private:
    // Once per stream: a file of long lines gives one report, not thousands.
    void ReportLongLine()
    {
        if (m_reportedLongLine)
            return;
        m_reportedLongLine = true;
        Report(m_name, "line " + std::to_string(m_lineNumber) + " is longer than " +
                           std::to_string(kLongestTextLine / 1024) + " KiB; it is cut there");
    }

    std::string m_text;
    std::string m_name;
    std::size_t m_position = 0;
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

std::unique_ptr<TextStream> OpenTextFile(std::string_view gamePath, OpenMode mode, bool create)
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
        auto contents = hostfiles::ReadHostFile(hostPath);
        if (!contents)
            return nullptr;
        return std::make_unique<ReadingStream>(std::move(*contents), std::string(gamePath));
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
