/*
 * Sets the channels for each named colour; black changes nothing, keeping their starting values.
 */
#include "Base.h"

IColor::IColor(Color color) {
    switch (color) {
    case black:
        break;
    case white:
        r_ = g_ = b_ = 255;
        break;
    case red:
        r_ = 255;
        break;
    case green:
        g_ = 255;
        break;
    case blue:
        b_ = 255;
        break;
    }
}
