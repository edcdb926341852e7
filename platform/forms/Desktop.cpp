// The desktop service's shared parts.
#include "platform/forms/Desktop.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace platform {

namespace {

Desktop* g_desktop = nullptr;

}  // namespace

Desktop& GetDesktop()
{
    assert(g_desktop && "no desktop service is installed");
    return *g_desktop;
}

void SetDesktop(Desktop* desktop) { g_desktop = desktop; }

std::string FilterText(const std::vector<FileFilter>& filters)
{
    std::string text;
    for (const FileFilter& filter : filters) {
        if (!text.empty())
            text += '|';
        text += filter.label;
        text += '|';
        text += filter.patterns;
    }
    return text;
}

int LinuxMajorVersion()
{
    // Every Linux the program builds on is newer than the oldest system
    // the version question guards against, so the answer never asks it.
    constexpr int kOldestWithoutQuestion = 5;
    struct utsname names {};
    if (::uname(&names) != 0)
        return kOldestWithoutQuestion;
    return std::max(kOldestWithoutQuestion, std::atoi(names.release));
}

}  // namespace platform
