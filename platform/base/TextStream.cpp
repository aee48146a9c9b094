#include "TextStream.h"

#include "IString.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr char EndOfFileMark = 0x1A;

// Never waits: without O_NONBLOCK the open of a FIFO waits for its other end. A terminal opened
// here does not become the program's own.
int openAtOnce(const char* fileName, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(fileName, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Only a regular file (a link to one included) is taken: a FIFO or device would block, never end,
// or swallow what is written, so it counts as a file that cannot be opened. The descriptor is
// checked rather than the name, which another process could change in between. O_NONBLOCK stays:
// on a regular file it only keeps a lease or lock of another process from making us wait.
int onlyRegular(int fd) {
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

// Moves size bytes by transfer(from, count, done) until all are moved, and tells how many were:
// one call in the normal case, more only where a signal or a full disk cut one short.
template <class Transfer> std::size_t transferAll(std::size_t size, Transfer transfer) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = transfer(size - done, done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

// Writes at offset, or at the end of the file when offset is negative.
std::size_t writeAll(int fd, const char* data, std::size_t size, off_t offset) {
    return transferAll(size, [&](std::size_t count, std::size_t done) {
        return offset < 0 ? ::write(fd, data + done, count)
                          : ::pwrite(fd, data + done, count, offset + static_cast<off_t>(done));
    });
}

std::size_t readAll(int fd, char* data, std::size_t size, off_t offset) {
    return transferAll(size, [&](std::size_t count, std::size_t done) {
        return ::pread(fd, data + done, count, offset + static_cast<off_t>(done));
    });
}

bool cutTo(int fd, off_t length) {
    int result;
    do
        result = ::ftruncate(fd, length);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// A write or truncate past the file size limit (ulimit -f) raises SIGXFSZ, and its default action
// ends the program before a cut-short write can be taken back. Ignored, the limit just fails the
// write (EFBIG), as a full disk would. The program has one thread, so borrowing the process-wide
// action for the length of a close is safe.
class FileSizeLimitAsFailure {
public:
    FileSizeLimitAsFailure() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        saved_ = ::sigaction(SIGXFSZ, &ignore, &previous_) == 0;
    }
    ~FileSizeLimitAsFailure() {
        if (saved_)
            ::sigaction(SIGXFSZ, &previous_, nullptr);
    }
    FileSizeLimitAsFailure(const FileSizeLimitAsFailure&) = delete;
    FileSizeLimitAsFailure& operator=(const FileSizeLimitAsFailure&) = delete;

private:
    struct sigaction previous_ {};
    bool saved_ = false;
};

// Where the final byte of the file is an end-of-file mark, its offset; otherwise -1.
off_t endOfFileMark(int fd) {
    struct stat info;
    char last;
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        ::pread(fd, &last, 1, info.st_size - 1) == 1 && last == EndOfFileMark)
        return info.st_size - 1;
    return -1;
}

// Lets positioned writes land where they say: with O_APPEND, Linux sends them to the end.
bool dropAppendFlag(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_APPEND) == 0;
}

bool isBlank(int c) {
    // CR never gets here: text mode has dropped it.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
}

// Appends [from, to) to line without its CRs.
void appendText(std::string& line, const char* from, const char* to) {
    while (from != to) {
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', to - from));
        const char* stop = cr ? cr : to;
        line.append(from, stop);
        from = cr ? cr + 1 : to;
    }
}

// The bytes from the file's offset up to delimiter (or the end), read ahead without moving.
// A FIFO cannot be read ahead: 0. Where the count grows past what the memory could take at all,
// the look ends there: so long a line cannot be sized ahead, and reading the rest would only
// keep the window waiting.
std::size_t bytesUntil(int fd, char delimiter) {
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    if (start < 0)
        return 0;
    const auto chunk = std::make_unique<char[]>(BufferSize);
    off_t at = start;
    std::size_t checkAt = std::size_t{256} << 20;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk.get(), BufferSize, at);
        if (got <= 0)
            break;
        // A CR delimiter can never match: text mode drops every CR.
        const void* hit = delimiter == '\r' ? nullptr : std::memchr(chunk.get(), delimiter, got);
        if (hit)
            return static_cast<std::size_t>(at - start) +
                   static_cast<std::size_t>(static_cast<const char*>(hit) - chunk.get());
        at += got;
        const auto seen = static_cast<std::size_t>(at - start);
        if (seen >= checkAt) {
            // Address space only: nothing is written to it.
            void* room = std::malloc(seen);
            if (!room)
                return seen;
            std::free(room);
            checkAt *= 2;
        }
    }
    return static_cast<std::size_t>(at - start);
}

} // namespace

// ---- input ----

TextInputStream::TextInputStream(const char* fileName) {
    fd_ = fileName ? onlyRegular(openAtOnce(fileName, O_RDONLY)) : -1;
    if (fd_ < 0) {
        failed_ = true;
        return;
    }
    buffer_ = std::make_unique<char[]>(BufferSize);
}

TextInputStream::~TextInputStream() {
    close();
}

void TextInputStream::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.reset();
    pos_ = end_ = 0;
}

// False at the end of the file (eof set) or on a read error (failed set).
bool TextInputStream::refill() {
    if (pos_ < end_)
        return true;
    if (fd_ < 0 || failed_ || eof_) {
        if (fd_ < 0)
            failed_ = true;
        return false;
    }
    ssize_t got;
    do
        got = ::read(fd_, buffer_.get(), BufferSize);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
}

int TextInputStream::peek() {
    for (;;) {
        if (!refill())
            return EOF;
        if (buffer_[pos_] != '\r')
            return static_cast<unsigned char>(buffer_[pos_]);
        ++pos_;
    }
}

bool TextInputStream::extract(std::uint32_t& bits, bool& negative) {
    if (failed_)
        return false;
    int c = peek();
    while (c != EOF && isBlank(c)) {
        ++pos_;
        c = peek();
    }
    if (c == EOF) {
        failed_ = true;
        return false;
    }
    bool taken = false;
    negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        taken = true;
        ++pos_;
        c = peek();
    }
    std::uint32_t value = 0;
    while (c >= '0' && c <= '9') {
        // Wraps modulo 2^32 by design: the format never checked for overflow.
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        taken = true;
        ++pos_;
        c = peek();
    }
    if (!taken) {
        failed_ = true;
        return false;
    }
    // An end of file right after the number fails only the next extraction.
    bits = negative ? 0u - value : value;
    return true;
}

TextInputStream& TextInputStream::operator>>(std::uint32_t& value) {
    std::uint32_t bits;
    bool negative;
    if (extract(bits, negative))
        value = bits;
    return *this;
}

TextInputStream& TextInputStream::operator>>(std::int32_t& value) {
    std::uint32_t bits;
    bool negative;
    if (extract(bits, negative))
        value = static_cast<std::int32_t>(bits);
    return *this;
}

bool TextInputStream::getLine(std::string& line, char delimiter) {
    line.clear();
    if (failed_)
        return false;
    bool sized = false;
    for (;;) {
        if (!refill())
            return false;
        const char* from = buffer_.get() + pos_;
        const char* to = buffer_.get() + end_;
        // A CR delimiter can never match: text mode has dropped every CR.
        const char* hit = delimiter == '\r'
                              ? nullptr
                              : static_cast<const char*>(std::memchr(from, delimiter, to - from));
        // A line the memory cannot hold ends the read as a read error does: it keeps what it has.
        try {
            appendText(line, from, hit ? hit : to);
        } catch (const std::bad_alloc&) {
            failed_ = true;
            return false;
        }
        if (hit) {
            pos_ = static_cast<std::size_t>(hit - buffer_.get()) + 1;
            return true;
        }
        pos_ = end_;
        // A line longer than the buffer is sized once, ahead: grown by doubling it would take
        // up to twice its size at a time, and the heap keeps some cast-off buffers resident.
        if (!sized && line.size() >= BufferSize) {
            sized = true;
            try {
                line.reserve(line.size() + bytesUntil(fd_, delimiter));
            } catch (const std::bad_alloc&) {
                // Too long to hold whole: grown as it is read, as far as the memory goes.
            }
        }
    }
}

// The string's line reader lives here, on the stream's side, so strings need no streams.
IString IString::lineFrom(TextInputStream& stream, char delimiter) {
    std::string line;
    stream.getLine(line, delimiter);
    return IString(std::move(line));
}

// ---- output ----

TextOutputStream::TextOutputStream(const char* fileName, Mode mode) {
    open(fileName, mode);
    failed_ = failed_ || fd_ < 0;
}

void TextOutputStream::open(const char* fileName, Mode mode) {
    if (!fileName)
        return;
    mode_ = mode;
    // Read as well where allowed: in Write mode for the old text a cut-short write puts back, in
    // Append mode for the end-of-file mark. A file we may write but not read goes without either.
    const int atEnd = mode == Mode::Append ? O_APPEND : 0;
    int fd = openAtOnce(fileName, O_RDWR | O_CREAT | atEnd, 0666);
    if (fd < 0)
        fd = openAtOnce(fileName, O_WRONLY | O_CREAT | atEnd, 0666);
    fd_ = onlyRegular(fd);
}

TextOutputStream::~TextOutputStream() {
    close();
}

TextOutputStream& TextOutputStream::operator<<(const char* text) {
    if (fd_ >= 0 && text)
        pending_ += text;
    return *this;
}

TextOutputStream& TextOutputStream::operator<<(const IString& text) {
    if (fd_ >= 0)
        pending_ += text.str();
    return *this;
}

TextOutputStream& TextOutputStream::operator<<(std::uint32_t value) {
    if (fd_ >= 0) {
        char digits[16];
        pending_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    return *this;
}

TextOutputStream& TextOutputStream::operator<<(std::int32_t value) {
    if (fd_ >= 0) {
        char digits[16];
        pending_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    return *this;
}

TextOutputStream& TextOutputStream::operator<<(LineEnd) {
    if (fd_ >= 0)
        pending_ += "\r\n";
    return *this;
}

void TextOutputStream::close() {
    if (fd_ < 0)
        return;
    {
        FileSizeLimitAsFailure limitAsFailure;
        if (!(mode_ == Mode::Write ? replace() : append()))
            failed_ = true;
    }
    ::close(fd_);
    fd_ = -1;
    pending_.clear();
}

// The new text is written over the old one, which is cut off only once the new text stands whole
// in its place. The file stays the same file (links, permissions): it is never swapped for
// another. So the old bytes the new text covers are read first, to be put back over a write that
// a full disk cut short.
bool TextOutputStream::replace() {
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        return false;
    std::string old(std::min(static_cast<std::size_t>(info.st_size), pending_.size()), '\0');
    old.resize(readAll(fd_, old.data(), old.size(), 0));
    std::size_t written = writeAll(fd_, pending_.data(), pending_.size(), 0);
    if (written == pending_.size() && cutTo(fd_, static_cast<off_t>(written)))
        return true;
    writeAll(fd_, old.data(), std::min(written, old.size()), 0);
    cutTo(fd_, info.st_size);
    return false;
}

// A record is added whole or not at all: a fragment a full disk left would stay in the log with
// the next record glued to it. A final end-of-file mark is written over rather than removed
// first, so a record that cannot be written leaves the log as it was, mark included, and putting
// the mark back never grows the file (past a size limit, not even a write at the mark's own place
// would be allowed).
bool TextOutputStream::append() {
    const off_t mark = endOfFileMark(fd_);
    if (mark >= 0 && dropAppendFlag(fd_)) {
        const std::size_t written = writeAll(fd_, pending_.data(), pending_.size(), mark);
        if (written == pending_.size())
            return written > 0 || cutTo(fd_, mark);
        if (written > 0)
            cutTo(fd_, writeAll(fd_, &EndOfFileMark, 1, mark) == 1 ? mark + 1 : mark);
        return false;
    }
    // A file open to appends only (chattr +a) cannot lose its mark: the record goes after it, kept
    // at least, and the stream fails.
    const bool markKept = mark >= 0;
    const std::size_t written = writeAll(fd_, pending_.data(), pending_.size(), -1);
    if (written == pending_.size())
        return !markKept;
    // In append mode the offset is where the last write ended.
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (written > 0 && end >= 0)
        cutTo(fd_, end - static_cast<off_t>(written));
    return false;
}
