#include "TextStream.h"

#include "FileAccess.h"
#include "IString.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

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

TextInputStream::TextInputStream(const char* fileName) {
    fd_ = fileName ? textfile::onlyRegular(textfile::openAtOnce(fileName, O_RDONLY)) : -1;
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
