#pragma once

// Rows of the tests' parameterised tables carry a name: it names the test, and a failing row
// prints it rather than a dump of its bytes.
#include <concepts>
#include <ostream>
#include <string>

namespace rows {

struct Named {
    const char* name;
};

// Found through the row's base; chosen over gtest's own printer as the more constrained.
template <class Row>
requires std::derived_from<Row, Named>
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The test name generator for INSTANTIATE_TEST_SUITE_P.
inline constexpr auto byName = [](const auto& info) { return std::string(info.param.name); };

} // namespace rows
