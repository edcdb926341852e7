#include "tools/replay/TraceFile.h"

namespace replay {

bool TraceFile::Open(const std::string& hostPath)
{
    m_file.open(hostPath, std::ios::binary | std::ios::trunc);
    return m_file.is_open();
}

void TraceFile::Line(std::string_view kind, std::string_view text)
{
    if (!m_file.is_open())
        return;
    // One event a line: each line break inside a text (CR LF, LF or CR)
    // becomes one blank.
    std::string flat;
    flat.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        flat += c == '\n' || c == '\r' ? ' ' : c;
    }
    m_file << kind;
    if (!flat.empty())
        m_file << ' ' << flat;
    m_file << '\n';
}

void TraceFile::Flush()
{
    if (m_file.is_open())
        m_file.flush();
}

}  // namespace replay
