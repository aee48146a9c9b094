/*
 * Converts numbers to text with std::to_chars and implements 1-based substrings and concatenation
 * over the held std::string; a null C string joins as empty.
 */
#include "IString.h"

#include <charconv>

namespace {

// to_chars never looks at the locale, so the decimal point is always ".".
template <typename T> std::string decimal(T value) {
    // 24 chars hold any 64-bit integer with its sign (at most 20), so to_chars never runs out of
    // room here.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

IString::IString(int value) : text_(decimal(value)) {}
IString::IString(long value) : text_(decimal(value)) {}
IString::IString(unsigned value) : text_(decimal(value)) {}
IString::IString(unsigned long value) : text_(decimal(value)) {}

IString::IString(double value) {
    // The same digits as "%.*g" with precision 15.
    char buffer[32];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    text_.assign(buffer, result.ptr);
}

IString IString::subString(unsigned start, unsigned length) const {
    // Position 0 is taken as 1; e.g. subString(3, 2) on "abcdef" starts at index 2 and gives "cd",
    // while a start past the end gives an empty string.
    std::size_t from = start > 0 ? start - 1 : 0;
    if (from >= text_.size())
        return IString();
    return IString(text_.substr(from, length));
}

IString& IString::operator+=(const IString& other) {
    text_ += other.text_;
    return *this;
}

IString operator+(const IString& a, const IString& b) {
    return IString(a.text_ + b.text_);
}

IString operator+(const IString& a, const char* b) {
    return IString(a.text_ + (b ? b : ""));
}

IString operator+(const char* a, const IString& b) {
    return IString((a ? std::string(a) : std::string()) + b.text_);
}
