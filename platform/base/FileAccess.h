#pragma once

#include <sys/types.h>

// How the text streams open a file: shared by the input and the output side, used nowhere else.
namespace textfile {

// Never waits: without O_NONBLOCK the open of a FIFO waits for its other end. A terminal opened
// here does not become the program's own.
int openAtOnce(const char* fileName, int flags, mode_t mode = 0);

// Only a regular file (a link to one included) is taken: a FIFO or device would block, never end,
// or swallow what is written, so it counts as a file that cannot be opened. The descriptor is
// checked rather than the name, which another process could change in between. O_NONBLOCK stays:
// on a regular file it only keeps a lease or lock of another process from making us wait.
int onlyRegular(int fd);

} // namespace textfile
