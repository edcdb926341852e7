#pragma once
// Runs code in a child process as an ordinary user, for the tests of what a
// player may not read or write: root reads and writes every file whatever
// its modes. Root's child becomes the user nobody, with no groups, and the
// folders the code works in are given to that user first (GiveTree), so
// that a mode the test sets on them binds their owner as it binds a player.
// A process that is no root already runs as a player does.

#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "tests/support/InChild.h"

namespace ordinaryuser {

inline constexpr uid_t kNobody = 65534;
// What the child answers when it could not drop root's rights.
inline constexpr int kCannotDrop = 253;

// Gives root, and what it holds, to the user the code runs as (links
// themselves, never what they lead to); false when something could not be
// given. Nothing to do for a process that is no root.
inline bool GiveTree(const std::filesystem::path& root)
{
    if (::geteuid() != 0)
        return true;
    bool given = ::lchown(root.c_str(), kNobody, kNobody) == 0;
    std::error_code ignored;
    for (auto entry = std::filesystem::recursive_directory_iterator(root, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
        given = ::lchown(entry->path().c_str(), kNobody, kNobody) == 0 && given;
    return given;
}

// What Run answers for a child that did not end by itself.
inline constexpr int kCrashed = inchild::kNotExited;

// Runs body in the child and answers its answer (0 to 252, or kCrashed), or
// nothing when root's rights could not be dropped there (the test is then
// skipped).
inline std::optional<int> Run(const std::function<int()>& body)
{
    const auto drop = [] {
        return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                                    ::setresuid(kNobody, kNobody, kNobody) == 0 && ::geteuid() != 0);
    };
    const int answer = inchild::Run(drop, kCannotDrop, body);
    if (answer == kCannotDrop)
        return std::nullopt;
    return answer;
}

}  // namespace ordinaryuser
