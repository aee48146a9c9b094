#pragma once

#include <cstdint>

// Small value types of the window layer.
class IBase {
public:
    using Boolean = bool;
};

// A resource id in the program's own resources (dialog templates, icons).
class IResourceId {
public:
    IResourceId(unsigned long id) : id_(id) {}
    unsigned long id() const { return id_; }

private:
    unsigned long id_;
};

// A closed range of whole numbers.
class IRange {
public:
    IRange(long lowerBound, long upperBound) : low_(lowerBound), high_(upperBound) {}
    long lowerBound() const { return low_; }
    long upperBound() const { return high_; }

private:
    long low_;
    long high_;
};

// An RGB colour.
class IColor {
public:
    enum Color { black, red };
    IColor() = default; // black
    IColor(Color color) : r_(color == red ? 255 : 0) {}
    IColor(std::uint8_t redPart, std::uint8_t greenPart, std::uint8_t bluePart)
        : r_(redPart), g_(greenPart), b_(bluePart) {}
    std::uint8_t redMix() const { return r_; }
    std::uint8_t greenMix() const { return g_; }
    std::uint8_t blueMix() const { return b_; }
    bool operator==(const IColor&) const = default;

private:
    std::uint8_t r_ = 0, g_ = 0, b_ = 0;
};
