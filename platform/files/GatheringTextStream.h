#pragma once
// A text stream that gathers what is written in memory, lines ended as in
// files: for text handed on whole (a file replaced in one crash-safe step)
// or read back. It has nothing to read.

#include <string>
#include <string_view>

#include "platform/files/Files.h"

namespace platform {

class GatheringTextStream final : public TextStream {
public:
    bool AtEndOfStream() const override { return true; }
    std::string ReadLine() override { return {}; }
    std::string ReadAll() override { return {}; }
    // Writes after Close are dropped, as on a closed file.
    void Write(std::string_view text) override;
    void WriteLine(std::string_view text) override;
    // Nothing is ever lost; the text stays to be taken.
    bool Close() override;
    bool IsOpen() const override { return m_open; }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    bool m_open = true;
};

}  // namespace platform
