/*
 * Opens a file without waiting, then keeps the descriptor only where fstat finds a regular file.
 */
#include "FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

int openAtOnce(const char* fileName, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(fileName, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int onlyRegular(int fd) {
    struct stat info;
    // A negative fd passes through untouched, so a failed open can be handed straight in.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

} // namespace textfile
