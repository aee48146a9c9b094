#pragma once

// A probe run in a child process under a memory cap and a time limit, so that a test of what
// runs out of memory, waits for another process or reads without end fails rather than ending
// or hanging the test program.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace child {

// Under AddressSanitizer a failed operator new ends the program with a report rather than
// throwing, so what runs out of memory on purpose cannot be tested there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool outOfMemoryThrows = false;
#else
inline constexpr bool outOfMemoryThrows = true;
#endif

// The address space a process holds, in bytes: what it already maps counts against a cap, and
// AddressSanitizer reserves terabytes at start.
inline rlim_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024; // given in kB
    return 0;
}

// Lets the calling process map at most headroom bytes more than it already does, until it lifts
// the cap again.
inline void capMemory(rlim_t headroom) {
    rlimit memory{};
    getrlimit(RLIMIT_AS, &memory);
    memory.rlim_cur = addressSpaceInUse() + headroom;
    setrlimit(RLIMIT_AS, &memory);
}

inline void liftMemoryCap() {
    rlimit memory{};
    getrlimit(RLIMIT_AS, &memory);
    memory.rlim_cur = memory.rlim_max;
    setrlimit(RLIMIT_AS, &memory);
}

struct Limits {
    unsigned seconds = 5;
    rlim_t memoryHeadroom = 512u << 20;
};

// Runs probe in a child process and hands back what it returned, or nothing when the child did
// not finish within the time or ended otherwise than by returning.
inline std::optional<std::string> run(const std::function<std::string()>& probe,
                                      Limits limits = {}) {
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        alarm(limits.seconds);
        capMemory(limits.memoryHeadroom);
        try {
            const std::string seen = probe();
            if (write(channel[1], seen.data(), seen.size()) != static_cast<ssize_t>(seen.size()))
                _exit(1);
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string seen;
    char chunk[256];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;)
        seen.append(chunk, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return seen;
}

} // namespace child
