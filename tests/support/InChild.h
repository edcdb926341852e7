#pragma once
// Runs code in a forked child, for the tests that change what a process may
// do (its user, its mounts, its address space) without changing the test
// program's own.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace inchild {

// What Run answers for a child that did not end by itself.
inline constexpr int kNotExited = -1;

// Readies the child with ready, then runs body there, and answers the
// child's exit status: body's answer, notReady when ready failed, or
// kNotExited.
inline int Run(const std::function<bool()>& ready, int notReady, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!ready())
            ::_exit(notReady);
        try {
            ::_exit(body());
        } catch (...) {
            // Escaping into the test framework would run the other tests
            // here; the program itself would end as this does.
            std::abort();
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return kNotExited;
    return WEXITSTATUS(status);
}

}  // namespace inchild
