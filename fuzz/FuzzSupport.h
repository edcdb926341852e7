#pragma once
// What the fuzz targets share: the input as text, its lines as the engine's
// text streams cut them, and an engine that runs quietly (no trace on the
// console, dialogs that never block, a program end that unwinds instead of
// ending the process).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "platform/files/Files.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Every line of text, read through a memory text stream.
inline std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    auto stream = platform::MemoryTextStream(std::string(text));
    while (!stream->AtEndOfStream())
        lines.push_back(stream->ReadLine());
    return lines;
}

// Thrown by the exit handler: a reader that ends the program has handled
// its input as it should; the target catches it.
struct ProgramEnded {
    int code;
};

class SilentTrace final : public platform::TraceSink {
public:
    void Line(std::string_view, std::string_view) override {}
};

// Made once per process: the headless backend and a silent trace stay
// installed for every input.
class QuietEngine {
public:
    QuietEngine()
    {
        platform::SetTraceSink(&m_trace);
        platform::SetExitHandler([](int code) { throw ProgramEnded{code}; });
    }
    QuietEngine(const QuietEngine&) = delete;
    QuietEngine& operator=(const QuietEngine&) = delete;

    // Globals as at start, between inputs, so that one input cannot steer
    // the next.
    void Reset() { GlobalVariables::ResetAllGlobals(); }
    // The headless dialogs keep every box shown; inputs must not pile them up.
    void ForgetDialogs() { m_headless.Dialogs().ClearRecords(); }

private:
    platform::HeadlessPlatform m_headless;
    SilentTrace m_trace;
};

// A folder of the target's own for the whole run, removed when the process
// ends; the files of each input are laid down in it.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(std::string_view name) const { return m_path + "/" + std::string(name); }

    // Replaces the file at relative with text, making its folders; stops
    // the run when the file does not hold the text afterwards.
    void Write(const std::filesystem::path& relative, std::string_view text) const;
    std::string Read(const std::filesystem::path& relative) const;
    // Lays the parts of input, cut at NUL bytes, into the named files in
    // order; a file whose part is missing is removed.
    void WriteParts(const std::filesystem::path& relativeFolder, std::span<const char* const> names,
                    std::string_view input) const;

private:
    std::string m_path;
};

// The five global tables made empty for a game in programFolder, and its
// files confined to that folder, as at start-up (GDI drawing).
void MakeGlobalTables(const std::string& programFolder);

// Stops the run with a message when a property the reader promises fails;
// libFuzzer then keeps the input like any crash.
[[noreturn]] void Fail(std::string_view what);

inline void Check(bool holds, std::string_view what)
{
    if (!holds)
        Fail(what);
}

}  // namespace fuzz
