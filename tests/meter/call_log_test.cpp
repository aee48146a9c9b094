/*
 * Checks the call log three ways. Record texts from beginRecordText and endRecordText are compared
 * whole: the date without leading zeros, the time with them, the zone's name, the duration in
 * seconds and the cost in DM with a comma. appendLogRecord runs in a temporary directory against a
 * log prepared with writeBytes: creation, appending with CR LF, dropping only a final end-of-file
 * mark, and skipping a log that cannot be opened. recordDate picks the day for a time read between
 * two readings of the date.
 */
#include "CalendarDate.h"
#include "CallLog.h"
#include "TempDirectory.h"
#include "TimeOfDay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const CalendarDate may2(2, 5, 1996);

// Builds the time from seconds since midnight: at(9, 5, 3) is 9 × 3600 + 5 × 60 + 3 = 32703.
TimeOfDay at(int hour, int minute, int second) {
    return TimeOfDay(hour * 3600L + minute * 60L + second);
}

TEST(CallLogRecords, ExampleCallInTheFernzone) {
    EXPECT_EQ(beginRecordText(may2, at(10, 0, 0), ZoneFernzone).str(),
              "2:5:1996 10:00:00 Begin des Verbindung in Zone : Fernzone (Rest) > 200 km Umfeld");
    EXPECT_EQ(endRecordText(may2, at(10, 10, 0), 600, 660).str(),
              "2:5:1996 10:10:00 Ende. Verbindungsdauer: 600 sec. Kosten: 6,60 DM ");
}

TEST(CallLogRecords, BeginNamesEachZone) {
    const char* names[] = {"Ortszone/Citybereich", "Regionalzone < 50km Umfeld",
                           "Regionalzone < 200km Umfeld", "Fernzone (Rest) > 200 km Umfeld"};
    // The zone's value indexes names, so the expected texts pair the zones from ZoneCity up to
    // ZoneFernzone with the names in this order.
    for (TariffZone zone = ZoneCity; zone <= ZoneFernzone; ++zone)
        EXPECT_EQ(beginRecordText(may2, at(9, 5, 3), zone).str(),
                  std::string("2:5:1996 09:05:03 Begin des Verbindung in Zone : ") + names[zone]);
}

TEST(CallLogRecords, DateWithoutLeadingZerosAndTimeWithThem) {
    EXPECT_EQ(beginRecordText(CalendarDate(31, 12, 1996), at(23, 59, 59), ZoneCity).str(),
              "31:12:1996 23:59:59 Begin des Verbindung in Zone : Ortszone/Citybereich");
    EXPECT_EQ(endRecordText(CalendarDate(1, 1, 1997), at(0, 0, 7), 0, 12).str(),
              "1:1:1997 00:00:07 Ende. Verbindungsdauer: 0 sec. Kosten: 0,12 DM ");
}

TEST(CallLogRecords, CostAsDmCommaAndTwoDigitPfennig) {
    struct Row {
        Pfennig cost;
        const char* text;
    };
    // The cost in pfennig splits into DM and two pfennig digits: 108 gives 1,08 and 123456 gives
    // 1234,56. The duration is the largest 32-bit unsigned value and must print in full.
    for (const Row& row : {Row{0, "0,00"}, Row{12, "0,12"}, Row{108, "1,08"}, Row{660, "6,60"},
                           Row{1200, "12,00"}, Row{123456, "1234,56"}})
        EXPECT_EQ(
            endRecordText(may2, at(10, 0, 0), 4294967295u, row.cost).str(),
            std::string("2:5:1996 10:00:00 Ende. Verbindungsdauer: 4294967295 sec. Kosten: ") +
                row.text + " DM ");
}

class CallLogFile : public ::testing::Test {
protected:
    TempDirectory dir;
};

TEST_F(CallLogFile, FirstRecordCreatesTheLog) {
    appendLogRecord("one");
    EXPECT_EQ(readBytes(logFileName), "one\r\n");
}

TEST_F(CallLogFile, RecordsAreAppendedAfterWhateverIsThere) {
    writeBytes(logFileName, "old line\r\nforeign\n");
    appendLogRecord("first");
    appendLogRecord("second ");
    EXPECT_EQ(readBytes(logFileName), "old line\r\nforeign\nfirst\r\nsecond \r\n");
}

TEST_F(CallLogFile, FinalEndOfFileMarkIsDropped) {
    writeBytes(logFileName, "old line\r\n\x1a");
    appendLogRecord("new line");
    EXPECT_EQ(readBytes(logFileName), "old line\r\nnew line\r\n");
}

TEST_F(CallLogFile, EndOfFileMarkInsideTheTextStays) {
    writeBytes(logFileName, "a\x1a\r\nb\r\n");
    appendLogRecord("c");
    EXPECT_EQ(readBytes(logFileName), "a\x1a\r\nb\r\nc\r\n");
}

TEST_F(CallLogFile, UnwritableLogIsSkippedWithoutComplaint) {
    // A directory in the log's place cannot be opened for writing: appendLogRecord must neither
    // throw nor replace it, and the record is lost.
    std::filesystem::create_directory(logFileName);
    appendLogRecord("lost");
    EXPECT_TRUE(std::filesystem::is_directory(logFileName));
}

TEST(CallLogDate, TimeReadAcrossMidnightGetsItsOwnDay) {
    const CalendarDate may3(3, 5, 1996);
    struct Row {
        const char* name;
        CalendarDate before;
        TimeOfDay time;
        CalendarDate after;
        CalendarDate expected;
    };
    // When the date read before the time differs from the one read after it, a time of 00:00:00
    // belongs to the later day and 23:59:59 to the earlier one.
    for (const Row& row : {
             Row{"SameDay", may2, at(10, 0, 0), may2, may2},
             Row{"MidnightBeforeTheTime", may2, at(0, 0, 0), may3, may3},
             Row{"MidnightAfterTheTime", may2, at(23, 59, 59), may3, may2},
         })
        EXPECT_EQ(recordDate(row.before, row.time, row.after), row.expected) << row.name;
}

} // namespace
