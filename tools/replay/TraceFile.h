#pragma once
// The trace of a replay run, one line per event: "KIND TEXT".

#include <fstream>
#include <string>

#include "platform/Trace.h"

namespace replay {

class TraceFile final : public platform::TraceSink {
public:
    // Answers false when the file cannot be made.
    bool Open(const std::string& hostPath);
    void Line(std::string_view kind, std::string_view text) override;
    void Flush();

private:
    std::ofstream m_file;
};

}  // namespace replay
