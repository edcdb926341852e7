#pragma once
// A read-only text stream over text in memory, for readers tested without
// files. Lines end at CR LF, LF or CR; a final line ending adds no line.

#include <string>
#include <string_view>
#include <utility>

#include "platform/Files.h"

class InMemoryTextStream : public platform::TextStream {
public:
    explicit InMemoryTextStream(std::string text) : m_text(std::move(text)) {}

    bool AtEndOfStream() const override { return m_at >= m_text.size(); }
    std::string ReadLine() override
    {
        const std::size_t end = m_text.find_first_of("\r\n", m_at);
        const std::size_t stop = end == std::string::npos ? m_text.size() : end;
        std::string line = m_text.substr(m_at, stop - m_at);
        m_at = stop;
        if (m_text.compare(m_at, 2, "\r\n") == 0)
            m_at += 2;
        else if (m_at < m_text.size())
            ++m_at;  // a lone CR or LF
        return line;
    }
    std::string ReadAll() override
    {
        std::string rest = m_text.substr(m_at < m_text.size() ? m_at : m_text.size());
        m_at = m_text.size();
        return rest;
    }
    void Write(std::string_view) override {}
    void WriteLine(std::string_view) override {}
    bool Close() override { return true; }
    bool IsOpen() const override { return true; }

private:
    std::string m_text;
    std::size_t m_at = 0;
};
