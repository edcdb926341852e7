#pragma once
// Runs code in a child process with a mount table of its own, so that a test
// may mount a small disk or make a folder read-only without touching the
// machine's mounts; they go with the child. Only root in a system that has
// mount namespaces gets one: elsewhere the tests that need one are skipped.

#include <sched.h>
#include <sys/mount.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/support/InChild.h"

namespace ownmounts {

// What body answers when it could not mount what it needed.
inline constexpr int kCannotMount = 254;

// Runs body in the child and answers its answer (0 to 253), or nothing when
// the child could not have mounts of its own or body could not mount.
inline std::optional<int> Run(const std::function<int()>& body)
{
    const auto ownMounts = [] {
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    };
    const int answer = inchild::Run(ownMounts, kCannotMount, body);
    if (answer == inchild::kNotExited || answer == kCannotMount)
        return std::nullopt;
    return answer;
}

// A memory disk of the given size on folder.
inline bool MountSmallDisk(const std::string& folder, std::size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// folder and all it holds cannot be written, by root either.
inline bool MakeReadOnly(const std::string& folder)
{
    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace ownmounts
