#include "Tariff.h"

#include <iostream>

// Prints the unit length in Region 50 km at the real local date and hour, so that a test can run
// it under a faked clock.
int main() {
    std::cout << Tariff().tenthsPerUnit(ZoneRegion50) << '\n';
    return 0;
}
