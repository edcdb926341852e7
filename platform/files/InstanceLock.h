#pragma once
// The running-instance test: an exclusive, non-blocking lock on one file,
// held as long as the lock object lives (the program keeps it for its whole
// run). The system drops it when the process ends, however it ends, so a
// crashed run never blocks the next start.

#include <memory>
#include <string>

namespace platform {

class InstanceLock {
public:
    enum class Outcome {
        Taken,          // this is the only running instance
        HeldElsewhere,  // another process holds the lock
        NotMade,        // the lock file could not be opened or locked
    };

    // Tries to lock the file at hostPath, making it when missing.
    static std::unique_ptr<InstanceLock> Take(const std::string& hostPath, Outcome& outcome);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd;
};

// The lock file's name in its folder.
inline constexpr const char* kInstanceLockFile = "tumblewick.lock";

}  // namespace platform
