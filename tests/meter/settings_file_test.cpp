/*
 * Tests reading and writing the meter settings file through store, current, readSettingsFile and
 * writeSettingsFile, each fixture keeping a TempDirectory alive for the test. Read tests may put
 * raw bytes into the settings file, seed the five values with before, read, and compare all five
 * stored values against the row. Write tests check the exact bytes written, that a longer old file
 * is replaced, a write-then-read round trip, and that a path that cannot be written is left alone.
 */
#include "MeterSettings.h"
#include "NamedRow.h"
#include "SettingsValues.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Values the file did not supply keep these, so a kept value is told from a read one.
constexpr Settings before{77, 55, 66, 88, 99};

// One read case: its name for the test label, the raw file bytes, and the five values expected
// after reading.
struct ReadRow : rows::Named {
    std::optional<std::string> file; // none: no settings file
    Settings stored;
};

class SettingsRead : public ::testing::TestWithParam<ReadRow> {
protected:
    TempDirectory dir;
};

// The file must be written and before stored ahead of readSettingsFile, so every value the read
// skips still shows its marker.
TEST_P(SettingsRead, StoresWhatTheExtractionRuleTakes) {
    if (GetParam().file)
        writeBytes(settingsFileName, *GetParam().file);
    store(before);
    readSettingsFile();
    EXPECT_EQ(current(), GetParam().stored);
}

// The rows show parsing stops at the first value that is not a decimal integer, keeping earlier
// values and the markers for the rest. For example, "7.5" stores 7 and keeps 55, 66, 88, 99.
// "4294967297" is 2^32+1 and stores 1, and "-1" as the limit stores 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsRead,
    ::testing::Values(
        ReadRow{"Missing", std::nullopt, before},
        ReadRow{"FiveLines", "15\r\n1\r\n0\r\n0\r\n1\r\n", {15, 1, 0, 0, 1}},
        ReadRow{"BareLineFeeds", "3\n0\n1\n0\n2\n", {3, 0, 1, 0, 2}},
        ReadRow{"OneLineOfFive", "5 1 1 0 1\r\n", {5, 1, 1, 0, 1}},
        ReadRow{"ThreeLines", "10\r\n1\r\n1\r\n", {10, 1, 1, 88, 99}},
        ReadRow{"LetterOnLineThree", "10\r\n1\r\nx\r\n1\r\n1\r\n", {10, 1, 66, 88, 99}},
        ReadRow{"PlusSign", "+20\r\n1\r\n1\r\n1\r\n1\r\n", {20, 1, 1, 1, 1}},
        ReadRow{"LeadingZeroIsNotOctal", "020\r\n0\r\n0\r\n0\r\n0\r\n", {20, 0, 0, 0, 0}},
        ReadRow{"HexIsNotHex", "0x10\r\n1\r\n1\r\n1\r\n1\r\n", {0, 55, 66, 88, 99}},
        ReadRow{"DecimalPointStopsTheRest", "7.5\r\n1\r\n1\r\n1\r\n1\r\n", {7, 55, 66, 88, 99}},
        ReadRow{"WrapsModulo2To32", "4294967297\r\n1\r\n0\r\n0\r\n0\r\n", {1, 1, 0, 0, 0}},
        ReadRow{"MinusOneLimit", "-1\r\n0\r\n0\r\n0\r\n0\r\n", {4294967295u, 0, 0, 0, 0}},
        ReadRow{"NegativeFlag", "0\r\n-3\r\n0\r\n0\r\n0\r\n", {0, -3, 0, 0, 0}},
        ReadRow{"LoneMinusStoresZero", "-\r\n1\r\n1\r\n1\r\n1\r\n", {0, 1, 1, 1, 1}},
        ReadRow{"TextAfterFifthValue", "1\r\n1\r\n1\r\n1\r\n1 and more\r\nx\r\n", {1, 1, 1, 1, 1}},
        ReadRow{"LastLineWithoutLineEnd", "9\r\n0\r\n0\r\n1\r\n1", {9, 0, 0, 1, 1}},
        ReadRow{"Empty", "", before}),
    rows::byName);

class SettingsWrite : public ::testing::Test {
protected:
    TempDirectory dir;
};

// The expected size is 6 digits plus 5 CR LF pairs of 2 bytes, which gives 16.
TEST_F(SettingsWrite, WritesFiveLinesEndingInCrLfAndNothingElse) {
    store({15, 1, 0, 0, 1});
    writeSettingsFile();
    EXPECT_EQ(readBytes(settingsFileName), "15\r\n1\r\n0\r\n0\r\n1\r\n");
    EXPECT_EQ(readBytes(settingsFileName).size(), 16u);
}

// The exact-content check shows none of the 200 old bytes survive, and -1 and 4294967295 are
// written as given.
TEST_F(SettingsWrite, ReplacesALongerFileAndWritesValuesUnchanged) {
    writeBytes(settingsFileName, std::string(200, '9'));
    store({4294967295u, -1, 2, 0, 1});
    writeSettingsFile();
    EXPECT_EQ(readBytes(settingsFileName), "4294967295\r\n-1\r\n2\r\n0\r\n1\r\n");
}

TEST_F(SettingsWrite, ReadsBackWhatItWrote) {
    store({999, 0, 1, 1, 0});
    writeSettingsFile();
    store(before);
    readSettingsFile();
    EXPECT_EQ(current(), (Settings{999, 0, 1, 1, 0}));
}

// The test passes only if writeSettingsFile returns without throwing and the directory is still
// there.
TEST_F(SettingsWrite, UnwritableFileIsLeftAsItWasWithoutComplaint) {
    // A directory where the file should be: root writes through read-only modes.
    std::filesystem::create_directory(settingsFileName);
    store({1, 1, 1, 1, 1});
    writeSettingsFile();
    EXPECT_TRUE(std::filesystem::is_directory(settingsFileName));
}

} // namespace
