#pragma once

#include <string>
#include <string_view>

class TextInputStream;

// A text string with the conversions and operations the program's formatting relies on.
// Positions count from 1. Does not: know encodings beyond bytes, or grow implicitly from
// numbers in expressions (the numeric constructors are explicit).
class IString {
public:
    IString() = default;
    IString(const char* text) : text_(text ? text : "") {}
    IString(std::string text) : text_(std::move(text)) {}
    explicit IString(int value);           // "%d"
    explicit IString(long value);          // "%ld"
    explicit IString(unsigned value);      // "%u"
    explicit IString(unsigned long value); // "%lu"
    explicit IString(double value);        // "%.*g" with precision 15

    unsigned length() const { return static_cast<unsigned>(text_.size()); }
    // length characters from the 1-based position start; what lies beyond the end is left off.
    IString subString(unsigned start, unsigned length) const;

    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    IString& operator+=(const IString& other);
    friend IString operator+(const IString& a, const IString& b);
    friend IString operator+(const IString& a, const char* b);
    friend IString operator+(const char* a, const IString& b);
    bool operator==(const IString&) const = default;
    bool operator==(const char* other) const { return text_ == other; }

    // The characters up to the next delimiter; the delimiter is consumed and not kept. At the end
    // of the stream or on an error the read stops and keeps what it read. Defined with the
    // input stream (TextInputStream.cpp), which strings do not otherwise need.
    static IString lineFrom(TextInputStream& stream, char delimiter = '\n');

private:
    std::string text_;
};
