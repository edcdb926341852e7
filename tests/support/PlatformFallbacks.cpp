// FIXME: Stand-ins for the platform's file and trace services until they
// land; weak, so that the real definitions win. Delete this file then.
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/Trace.h"

namespace platform {

namespace {
TraceSink* g_fallbackSink = nullptr;
}

[[gnu::weak]] std::string ResolvePath(std::string_view gamePath)
{
    std::string host(gamePath);
    for (char& c : host)
        if (c == '\\')
            c = '/';
    return host;
}

[[gnu::weak]] bool FileExists(std::string_view gamePath)
{
    std::error_code error;
    return std::filesystem::is_regular_file(ResolvePath(gamePath), error);
}

[[gnu::weak]] void SetTraceSink(TraceSink* sink) { g_fallbackSink = sink; }

[[gnu::weak]] void TraceSound(std::string_view path)
{
    if (g_fallbackSink)
        g_fallbackSink->Line("sound", path);
}

}  // namespace platform
