#include "TextStream.h"

#include "IString.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr char EndOfFileMark = 0x1A;

int openRetrying(const char* fileName, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = ::open(fileName, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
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
// A FIFO cannot be read ahead: 0.
std::size_t bytesUntil(int fd, char delimiter) {
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    if (start < 0)
        return 0;
    const auto chunk = std::make_unique<char[]>(BufferSize);
    off_t at = start;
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
    }
    return static_cast<std::size_t>(at - start);
}

} // namespace

// ---- input ----

TextInputStream::TextInputStream(const char* fileName) {
    fd_ = fileName ? openRetrying(fileName, O_RDONLY) : -1;
    struct stat info;
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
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
        appendText(line, from, hit ? hit : to);
        if (hit) {
            pos_ = static_cast<std::size_t>(hit - buffer_.get()) + 1;
            return true;
        }
        pos_ = end_;
        // A line longer than the buffer is sized once, ahead: grown by doubling it would take
        // up to twice its size at a time, and the heap keeps some cast-off buffers resident.
        if (!sized && line.size() >= BufferSize) {
            sized = true;
            line.reserve(line.size() + bytesUntil(fd_, delimiter));
        }
    }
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
    if (mode == Mode::Write) {
        // Emptied only at close, when the new text is at hand: until then the old content stays.
        fd_ = openRetrying(fileName, O_WRONLY | O_CREAT, 0666);
        return;
    }
    fd_ = openRetrying(fileName, O_RDWR | O_CREAT | O_APPEND, 0666);
    if (fd_ < 0) {
        // A file we may write but not read: no end-of-file mark can be looked for.
        fd_ = openRetrying(fileName, O_WRONLY | O_CREAT | O_APPEND, 0666);
        return;
    }
    struct stat info;
    char last;
    if (::fstat(fd_, &info) == 0 && info.st_size > 0 &&
        ::pread(fd_, &last, 1, info.st_size - 1) == 1 && last == EndOfFileMark) {
        if (::ftruncate(fd_, info.st_size - 1) != 0)
            failed_ = true;
    }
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
    bool atStart = mode_ == Mode::Write;
    const char* data = pending_.data();
    std::size_t left = pending_.size();
    off_t offset = 0;
    while (left > 0) {
        // One write in the normal case; the loop only finishes what a signal or a full disk cut.
        ssize_t put = atStart ? ::pwrite(fd_, data, left, offset) : ::write(fd_, data, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == ESPIPE && atStart) {
            atStart = false; // a pipe or device: nothing to overwrite or cut
            continue;
        }
        if (put <= 0) {
            failed_ = true;
            break;
        }
        data += put;
        left -= static_cast<std::size_t>(put);
        offset += put;
    }
    // The old text goes only once something new stands in its place (or nothing was asked for),
    // so a write that fails at once leaves the old file as it was.
    bool replaced = offset > 0 || pending_.empty();
    if (atStart && replaced && ::ftruncate(fd_, offset) != 0)
        failed_ = true;
    ::close(fd_);
    fd_ = -1;
    pending_.clear();
}
