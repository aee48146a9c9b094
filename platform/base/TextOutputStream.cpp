#include "TextStream.h"

#include "FileAccess.h"
#include "IString.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char EndOfFileMark = 0x1A;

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
// write (EFBIG), as a full disk would. The action is process-wide and the toolkit runs threads of
// its own (the X event reader, D-Bus), but only the window thread writes files: a write by another
// thread while the guard is in place would fail with EFBIG rather than end the program.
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

} // namespace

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
    int fd = textfile::openAtOnce(fileName, O_RDWR | O_CREAT | atEnd, 0666);
    if (fd < 0)
        fd = textfile::openAtOnce(fileName, O_WRONLY | O_CREAT | atEnd, 0666);
    fd_ = textfile::onlyRegular(fd);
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
