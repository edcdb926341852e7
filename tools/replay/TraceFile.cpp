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
    // One event a line: a line break inside a text would split it in two.
    std::string flat(text);
    for (char& c : flat)
        if (c == '\n' || c == '\r')
            c = ' ';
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
