/*
 * Take opens or creates the file with mode 0600 and tries an exclusive, non-blocking flock,
 * retrying when a signal interrupts. EWOULDBLOCK answers HeldElsewhere and other failures NotMade.
 * The destructor closes the descriptor, which drops the lock.
 */
#include "platform/files/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::string& hostPath, Outcome& outcome)
{
    const int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        outcome = Outcome::NotMade;
        return nullptr;
    }
    int locked = 0;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::NotMade;
        ::close(fd);
        return nullptr;
    }
    outcome = Outcome::Taken;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(m_fd); }

}  // namespace platform
