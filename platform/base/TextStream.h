#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class IString;

// Text files as the program's file formats expect them: every line end is written as CR LF
// and every CR is dropped on reading. A failed open leaves the stream failed; nothing is thrown
// and nothing is printed. Files are opened without any sharing restriction and without waiting:
// only a regular file (or a link to one) is taken, a FIFO or device counts as a failed open.

// Reads a text file by formatted extraction or line by line.
// Does not: create the file, or accept octal, hexadecimal or locale-specific numbers.
class TextInputStream {
public:
    explicit TextInputStream(const char* fileName);
    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // Formatted extraction of a decimal integer: white space skipped, one optional sign, the
    // digits accumulated modulo 2^32, the character after the number left unread. With neither
    // sign nor digit (or at the end of the file) the stream fails and the value is kept; a failed
    // stream reads nothing more.
    TextInputStream& operator>>(std::uint32_t& value);
    TextInputStream& operator>>(std::int32_t& value);

    // The characters up to delimiter (consumed, not kept). Returns false, with line holding
    // what was read, when the end of the file or an error ended the read. A line longer than the
    // memory can hold is such an error: the line holds its start, and the stream fails.
    bool getLine(std::string& line, char delimiter = '\n');

    bool good() const { return !failed_ && !eof_; }
    bool fail() const { return failed_; }
    bool eof() const { return eof_; }
    void close();

private:
    int peek(); // next byte with CRs dropped, or EOF; not consumed
    bool refill();
    bool extract(std::uint32_t& bits, bool& negative);

    int fd_ = -1;
    bool failed_ = false;
    bool eof_ = false;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0;
};

// Writes a text file, replacing its content (Write) or adding at its end (Append); a missing file
// is created. What is written reaches the file at close (or destruction) in one write, so a record
// is never interleaved with another writer's. In Append mode it goes to the end the file has at
// that moment; where the file then ends in a 0x1A byte (an old end-of-file mark), it is written
// over that byte instead, so a successful append removes the mark. In Write mode the old content
// is cut off only after the new text has been written over it: a file that cannot be opened, or a
// write that fails or is cut short, keeps it whole. A record that cannot be appended whole is
// taken back and the mark put back in its place. A file size limit (ulimit -f) counts as a full
// disk: the write fails, the program goes on. Either way the file is left as it was; the stream
// fails.
class TextOutputStream {
public:
    enum class Mode { Write, Append };
    struct LineEnd {};
    static constexpr LineEnd lineEnd{};

    TextOutputStream(const char* fileName, Mode mode);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    TextOutputStream& operator<<(const char* text);
    TextOutputStream& operator<<(const IString& text);
    TextOutputStream& operator<<(std::uint32_t value);
    TextOutputStream& operator<<(std::int32_t value);
    TextOutputStream& operator<<(LineEnd); // CR LF

    bool fail() const { return failed_; }
    void close();

private:
    void open(const char* fileName, Mode mode);
    bool replace(); // false when the new text could not be written whole
    bool append();

    Mode mode_ = Mode::Write;
    int fd_ = -1;
    bool failed_ = false;
    std::string pending_;
};
