/*
 * Tests a text reader and writer against real files, each test in a fresh temporary directory made
 * by the TextFiles fixture. They cover number extraction in settings-file order, line reading as
 * the log viewer does it, writing with CR LF line ends, and replacing versus appending. They also
 * cover failures: missing files, directories, FIFOs, devices, file size limits and a line too long
 * for memory. Table-driven suites pass rows named through rows::byName. Cases that could hang,
 * crash or be killed by a signal run inside child::run, whose result is empty when the child did
 * not finish. NoRoomToWrite lowers the file size limit to stand for a full disk.
 */
#include "ChildProcess.h"
#include "IString.h"
#include "NamedRow.h"
#include "TextStream.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test works in a fresh directory of its own: tests run in parallel processes.
class TextFiles : public testing::Test {
protected:
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern then holds the created
    // name; if creation fails, the ASSERT ends SetUp and the test body is not run.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "textstream-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // Removes the directory with everything the test made in it, including FIFOs and links; the
    // link targets used here also lie inside it.
    void TearDown() override { fs::remove_all(dir_); }

    // The name may hold a slash, as in "elsewhere/calls.log", and then names a file in a
    // subdirectory.
    std::string path(const char* name) const { return (dir_ / name).string(); }

    void put(const char* name, const std::string& bytes) const {
        // Binary mode keeps CR, LF and other bytes exactly; the temporary stream is closed, and so
        // flushed, at the end of the statement.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string bytes(const char* name) const {
        // Reads the file byte for byte; a missing file yields an empty string.
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
};

// ---- formatted extraction, read in the order of the settings file ----

struct Values {
    // One unsigned value followed by four signed ones, the order the settings file holds them in.
    std::uint32_t limit;
    std::int32_t a, b, c, d;
    // Defaulted comparison over all five fields, so EXPECT_EQ can compare whole results.
    bool operator==(const Values&) const = default;
};

// Gives gtest a readable form for failures; whatIsRead also uses it to build a comparable text.
void PrintTo(const Values& v, std::ostream* os) {
    *os << "{" << v.limit << ", " << v.a << ", " << v.b << ", " << v.c << ", " << v.d << "}";
}

// What a read leaves where it could not read.
constexpr std::int32_t Kept = 77;
// Every field starts at Kept, so an extraction that stores nothing leaves a visible mark.
constexpr Values Untouched{Kept, Kept, Kept, Kept, Kept};

struct ExtractRow : rows::Named {
    std::string content;
    Values expected;
};

class Extraction : public TextFiles, public testing::WithParamInterface<ExtractRow> {};

// All five values are read in one chain; the rows expect that once an extraction fails, the ones
// after it leave their targets unchanged.
TEST_P(Extraction, FollowsTheRule) {
    put("in.txt", GetParam().content);
    Values v = Untouched;
    TextInputStream in(path("in.txt").c_str());
    in >> v.limit >> v.a >> v.b >> v.c >> v.d;
    EXPECT_EQ(v, GetParam().expected);
}

// Worked rows: 4294967297 is 2^32 + 1 and wraps to 1; -1 into the unsigned field gives 4294967295;
// 2147483648 into a signed field gives INT32_MIN; "0x10" stores 0, the x then fails the stream,
// and the rest stay Kept; in "+-5" the lone "+" stores 0 and "-5" becomes the next value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Extraction,
    testing::Values(
        ExtractRow{"fiveLinesCrLf", "15\r\n1\r\n0\r\n0\r\n1\r\n", {15, 1, 0, 0, 1}},
        ExtractRow{"fiveNumbersOnOneLine", "15 1 0 0 1\r\n", {15, 1, 0, 0, 1}},
        ExtractRow{"everyKindOfWhiteSpace", "\t 15\n\v1\f0\n\n\n 0 \t\r\n1", {15, 1, 0, 0, 1}},
        ExtractRow{"crInsideNumberIsDropped", "1\r5\n1\n0\n0\n1\n", {15, 1, 0, 0, 1}},
        ExtractRow{"plusSign", "+20\n+1\n0\n0\n0\n", {20, 1, 0, 0, 0}},
        ExtractRow{"leadingZeroIsNotOctal", "020\n010\n0\n0\n0\n", {20, 10, 0, 0, 0}},
        ExtractRow{"hexPrefixIsNotTaken", "0x10\n1\n1\n1\n1\n", {0, Kept, Kept, Kept, Kept}},
        ExtractRow{"decimalPointStopsTheNumber", "7.5\n1\n1\n1\n1\n", {7, Kept, Kept, Kept, Kept}},
        ExtractRow{"wrapsModulo2To32", "4294967297\n4294967298\n0\n0\n0\n", {1, 2, 0, 0, 0}},
        ExtractRow{"minusOneGivesAllBits", "-1\n-1\n-2\n0\n0\n", {4294967295u, -1, -2, 0, 0}},
        ExtractRow{"signedTakesTheBitPattern",
                   "0\n4294967295\n2147483648\n0\n0\n",
                   {0, -1, INT32_MIN, 0, 0}},
        ExtractRow{"loneMinusStoresZero", "-\n-\n3\n4\n5\n", {0, 0, 3, 4, 5}},
        ExtractRow{"signThenSignStartsTheNextValue", "9\n+-5\n1\n1\n", {9, 0, -5, 1, 1}},
        ExtractRow{"letterOnThirdLine", "5\n1\nx\n1\n1\n", {5, 1, Kept, Kept, Kept}},
        ExtractRow{"threeLines", "5\n1\n1\n", {5, 1, 1, Kept, Kept}},
        ExtractRow{"lastLineWithoutLineEnd", "1\n2\n3\n4\n5", {1, 2, 3, 4, 5}},
        ExtractRow{"textAfterTheFifth", "1\n2\n3\n4\n5 and more\n6\n", {1, 2, 3, 4, 5}},
        ExtractRow{"emptyFile", "", Untouched},
        ExtractRow{"onlyWhiteSpace", " \r\n\r\n\t", Untouched}),
    rows::byName);

// Opening for reading must fail at construction and must not create the file.
TEST_F(TextFiles, MissingFileFailsAndReadsNothing) {
    Values v = Untouched;
    TextInputStream in(path("missing.txt").c_str());
    EXPECT_TRUE(in.fail());
    in >> v.limit >> v.a >> v.b >> v.c >> v.d;
    EXPECT_EQ(v, Untouched);
    EXPECT_FALSE(fs::exists(path("missing.txt")));
}

// A directory cannot be opened as a text file, so the stream fails and nothing is stored.
TEST_F(TextFiles, DirectoryInPlaceOfTheFileFails) {
    fs::create_directory(path("in.txt"));
    Values v = Untouched;
    TextInputStream in(path("in.txt").c_str());
    EXPECT_TRUE(in.fail());
    in >> v.limit;
    EXPECT_EQ(v, Untouched);
}

// After "x" fails the second extraction, the numbers that follow are never read, and getLine also
// refuses and leaves the line empty.
TEST_F(TextFiles, FailedStreamReadsNothingMoreEvenWhereNumbersFollow) {
    put("in.txt", "1 x 2 3");
    std::int32_t a = Kept, b = Kept, c = Kept;
    TextInputStream in(path("in.txt").c_str());
    in >> a >> b >> c;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, Kept);
    EXPECT_EQ(c, Kept);
    EXPECT_TRUE(in.fail());
    std::string line;
    EXPECT_FALSE(in.getLine(line));
    EXPECT_EQ(line, "");
}

// End of file reached right after digits still counts as a good read; only the next extraction,
// which finds no digits, sets fail.
TEST_F(TextFiles, EndOfFileRightAfterDigitsIsNoFailure) {
    put("in.txt", "42");
    std::int32_t a = Kept, b = Kept;
    TextInputStream in(path("in.txt").c_str());
    in >> a;
    EXPECT_EQ(a, 42);
    EXPECT_FALSE(in.fail());
    in >> b;
    EXPECT_EQ(b, Kept);
    EXPECT_TRUE(in.fail());
}

// The ';' ends the number and stays in the stream, so getLine returns the rest of that line
// without its CR LF.
TEST_F(TextFiles, CharacterAfterTheNumberStaysUnread) {
    put("in.txt", "12;rest\r\nnext\r\n");
    std::int32_t a = 0;
    TextInputStream in(path("in.txt").c_str());
    in >> a;
    std::string line;
    EXPECT_TRUE(in.getLine(line));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(line, ";rest");
}

// ---- line reading ----

// The log viewer's loop: lines while the stream is good, empty ones skipped.
std::vector<std::string> listedLines(const std::string& file) {
    // On a missing file good() is false at once, so the list stays empty.
    std::vector<std::string> lines;
    TextInputStream in(file.c_str());
    while (in.good()) {
        // Splits at LF only; the rows expect a CR before the LF, and a lone CR inside a line, to
        // be gone from the result.
        IString line = IString::lineFrom(in, '\n');
        if (line.length() > 0)
            lines.push_back(line.str());
    }
    return lines;
}

struct LinesRow : rows::Named {
    std::string content;
    std::vector<std::string> lines;
};

class LineReading : public TextFiles, public testing::WithParamInterface<LinesRow> {};

// Each row gives file bytes and the lines expected; whitespace-only lines count as non-empty and
// are kept.
TEST_P(LineReading, ListsNonEmptyLinesWithoutCrOrLf) {
    put("log.txt", GetParam().content);
    EXPECT_EQ(listedLines(path("log.txt")), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReading,
    testing::Values(LinesRow{"crLfLines", "first line\r\nsecond\r\n", {"first line", "second"}},
                    LinesRow{"bareLf", "a\nb\n", {"a", "b"}},
                    LinesRow{"lastLineWithoutLineEnd", "a\r\nlast", {"a", "last"}},
                    LinesRow{"emptyLinesSkipped", "\r\n\r\na\r\n\n\r\nb\r\n\r\n", {"a", "b"}},
                    LinesRow{"blanksKept", "  \r\n x \r\n", {"  ", " x "}},
                    LinesRow{"loneCrInsideDropped", "ab\rcd\r\n", {"abcd"}},
                    LinesRow{"emptyFile", "", {}}, LinesRow{"onlyLineEnds", "\r\n\r\n\n", {}}),
    rows::byName);

TEST_F(TextFiles, MissingFileListsNothing) {
    EXPECT_TRUE(listedLines(path("missing.log")).empty());
}

TEST_F(TextFiles, LinesLongerThanAnyBufferAndCrLfSplitAcrossReads) {
    // CR LF pairs land on every offset around 4 KiB to 64 KiB boundaries, and one line spans
    // several such blocks.
    std::string content;
    std::vector<std::string> expected;
    // Line i has i % 97 + 1 copies of letter i % 26, for example i = 0 gives "a" and i = 26 gives
    // 27 a's; lengths that vary like this move each CR LF across every offset, and the loop stops
    // once the content reaches 300000 bytes.
    for (int i = 0; content.size() < 300000; ++i) {
        std::string line(static_cast<std::size_t>(i % 97 + 1), static_cast<char>('a' + i % 26));
        // One line of 150000 bytes, longer than several 64 KiB blocks.
        if (i == 500)
            line = std::string(150000, 'L');
        content += line + "\r\n";
        expected.push_back(line);
    }
    put("log.txt", content);
    EXPECT_EQ(listedLines(path("log.txt")), expected);
}

// A last line without a line end is returned in full even though getLine reports false; a further
// call finds nothing and clears the line.
TEST_F(TextFiles, LineReadAtTheEndReportsItAndKeepsWhatItRead) {
    put("log.txt", "one\r\ntwo");
    TextInputStream in(path("log.txt").c_str());
    std::string line;
    EXPECT_TRUE(in.getLine(line));
    EXPECT_EQ(line, "one");
    EXPECT_FALSE(in.getLine(line));
    EXPECT_EQ(line, "two");
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.getLine(line));
    EXPECT_EQ(line, "");
}

// ---- output ----

TEST_F(TextFiles, WriteEndsEveryLineWithCrLfAndNumbersPlain) {
    {
        // The stream lives in an inner block so that its destructor closes it before the file is
        // read back.
        TextOutputStream out(path("out.txt").c_str(), TextOutputStream::Mode::Write);
        out << std::uint32_t{4294967295u} << TextOutputStream::lineEnd << std::int32_t{-1}
            << TextOutputStream::lineEnd << std::int32_t{0} << TextOutputStream::lineEnd << "text "
            << IString("and string") << TextOutputStream::lineEnd;
        EXPECT_FALSE(out.fail());
    }
    // The unsigned maximum is written as 4294967295 and -1 as a signed number, with no padding or
    // sign for positive values.
    EXPECT_EQ(bytes("out.txt"), "4294967295\r\n-1\r\n0\r\ntext and string\r\n");
}

TEST_F(TextFiles, SettingsRoundTripKeepsEveryValue) {
    // 4294967295 and -1 both have all bits set, so the round trip checks the unsigned and the
    // signed reading of the same bit pattern.
    const Values written{4294967295u, -1, 2, 0, 1};
    {
        TextOutputStream out(path("ZELVANO.INI").c_str(), TextOutputStream::Mode::Write);
        out << written.limit << TextOutputStream::lineEnd;
        for (std::int32_t flag : {written.a, written.b, written.c, written.d})
            out << flag << TextOutputStream::lineEnd;
    }
    EXPECT_EQ(bytes("ZELVANO.INI"), "4294967295\r\n-1\r\n2\r\n0\r\n1\r\n");
    Values read = Untouched;
    TextInputStream in(path("ZELVANO.INI").c_str());
    in >> read.limit >> read.a >> read.b >> read.c >> read.d;
    EXPECT_EQ(read, written);
}

TEST_F(TextFiles, WriteReplacesLongerOldContent) {
    // 24 old bytes against 3 new ones; no tail of the old content may survive.
    put("out.txt", "1234567890\r\n1\r\n1\r\n1\r\n1\r\n");
    {
        TextOutputStream out(path("out.txt").c_str(), TextOutputStream::Mode::Write);
        out << std::uint32_t{0} << TextOutputStream::lineEnd;
    }
    EXPECT_EQ(bytes("out.txt"), "0\r\n");
}

TEST_F(TextFiles, WriteWithNothingInsertedLeavesAnEmptyFile) {
    put("out.txt", "old");
    // Opening in Write mode and closing with nothing inserted still replaces the old content with
    // an empty file.
    TextOutputStream(path("out.txt").c_str(), TextOutputStream::Mode::Write).close();
    EXPECT_TRUE(fs::exists(path("out.txt")));
    EXPECT_EQ(bytes("out.txt"), "");
}

TEST_F(TextFiles, WriteKeepsOldContentUntilTheNewTextIsWritten) {
    put("out.txt", "old\r\n");
    TextOutputStream out(path("out.txt").c_str(), TextOutputStream::Mode::Write);
    out << "new" << TextOutputStream::lineEnd;
    // Text inserted before close is not yet in the file; the old content stays until close writes
    // the new.
    EXPECT_EQ(bytes("out.txt"), "old\r\n");
    out.close();
    EXPECT_EQ(bytes("out.txt"), "new\r\n");
}

// A file size limit plays a full disk: a write that would pass it is cut short there, and one
// that starts at it fails. A limit of 0 makes every write fail at once.
class NoRoomToWrite {
public:
    // Saves the current limit, then ignores SIGXFSZ so that passing the limit makes the write
    // return an error instead of ending the process; only the soft limit rlim_cur is lowered,
    // which leaves room to restore it.
    explicit NoRoomToWrite(rlim_t limit = 0) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Restores the saved limit and the earlier SIGXFSZ handler.
    ~NoRoomToWrite() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit saved_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(TextFiles, WriteThatFailsAtOnceKeepsTheOldContent) {
    put("ZELVANO.INI", "15\r\n1\r\n0\r\n0\r\n1\r\n");
    {
        // Default limit 0: even the first byte cannot be written.
        NoRoomToWrite full;
        TextOutputStream out(path("ZELVANO.INI").c_str(), TextOutputStream::Mode::Write);
        out << std::uint32_t{0} << TextOutputStream::lineEnd;
        out.close();
        // The failure shows only after close, since that is where the text is written.
        EXPECT_TRUE(out.fail());
    }
    // Old settings survive a write that could not place a single byte.
    EXPECT_EQ(bytes("ZELVANO.INI"), "15\r\n1\r\n0\r\n0\r\n1\r\n");
}

ino_t inodeOf(const std::string& file) {
    struct stat info {};
    // On a stat failure the zeroed struct makes the result 0.
    stat(file.c_str(), &info);
    return info.st_ino;
}

struct CutShortWriteRow : rows::Named {
    std::string before;
    std::string text;
    rlim_t limit;
};

class CutShortWrite : public TextFiles, public testing::WithParamInterface<CutShortWriteRow> {};

TEST_P(CutShortWrite, KeepsTheOldSettingsUnlessTheNewOnesFitWhole) {
    const auto& row = GetParam();
    put("ZELVANO.INI", row.before);
    // The inode is recorded so the test can require that the file is rewritten as the same file,
    // not replaced by a new one.
    const ino_t inode = inodeOf(path("ZELVANO.INI"));
    // Example: a 25-byte text under a limit of 18 does not fit, so the 16 old bytes must remain;
    // under a limit of 25 it fits exactly.
    const bool fits = row.text.size() <= row.limit;
    {
        NoRoomToWrite full(row.limit);
        TextOutputStream out(path("ZELVANO.INI").c_str(), TextOutputStream::Mode::Write);
        // Inserted as a C string, so the whole text goes through one insertion.
        out << row.text.c_str();
        out.close();
        EXPECT_EQ(out.fail(), !fits);
    }
    EXPECT_EQ(bytes("ZELVANO.INI"), fits ? row.text : row.before);
    EXPECT_EQ(inodeOf(path("ZELVANO.INI")), inode);
}

// The new text 25 bytes long, the old one 16 or 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutShortWrite,
    testing::Values(CutShortWriteRow{"limitBetweenOldAndNewLength", "15\r\n1\r\n0\r\n0\r\n1\r\n",
                                     "4294967295\r\n-1\r\n2\r\n0\r\n1\r\n", 18},
                    CutShortWriteRow{"limitInsideTheOldText", "15\r\n1\r\n0\r\n0\r\n1\r\n",
                                     "4294967295\r\n-1\r\n2\r\n0\r\n1\r\n", 8},
                    CutShortWriteRow{"shorterNewTextPastTheLimit",
                                     "1234567890\r\n1\r\n1\r\n1\r\n1\r\n",
                                     "15\r\n1\r\n0\r\n0\r\n1\r\n", 10},
                    CutShortWriteRow{"newTextFitsExactly", "15\r\n1\r\n0\r\n0\r\n1\r\n",
                                     "4294967295\r\n-1\r\n2\r\n0\r\n1\r\n", 25}),
    rows::byName);

TEST_F(TextFiles, FailedOpenIsQuietAndWritesNothing) {
    // A directory sits where the file should be, so both open modes must fail.
    fs::create_directory(path("ZELVANO.INI"));
    for (auto mode : {TextOutputStream::Mode::Write, TextOutputStream::Mode::Append}) {
        TextOutputStream out(path("ZELVANO.INI").c_str(), mode);
        EXPECT_TRUE(out.fail());
        // Inserting into the failed stream and closing it must do nothing and must not throw.
        out << "x" << std::int32_t{1} << TextOutputStream::lineEnd;
        out.close();
    }
    EXPECT_TRUE(fs::is_directory(path("ZELVANO.INI")));
    EXPECT_TRUE(fs::is_empty(path("ZELVANO.INI")));

    // A missing parent directory also fails at open; Append creates a missing file but not a
    // missing directory.
    TextOutputStream noDir(path("no/such/dir.txt").c_str(), TextOutputStream::Mode::Append);
    EXPECT_TRUE(noDir.fail());
}

TEST_F(TextFiles, AppendCreatesAMissingFile) {
    {
        TextOutputStream out(path("ZELVANO.LOG").c_str(), TextOutputStream::Mode::Append);
        out << "first" << TextOutputStream::lineEnd;
    }
    EXPECT_EQ(bytes("ZELVANO.LOG"), "first\r\n");
}

struct AppendRow : rows::Named {
    std::string before;
    std::string after;
};

class Appending : public TextFiles, public testing::WithParamInterface<AppendRow> {};

// The rows expect a single trailing 0x1A end-of-file mark to be removed before appending; earlier
// marks, even if several trail the file, stay as they are.
TEST_P(Appending, AddsAtTheEnd) {
    put("ZELVANO.LOG", GetParam().before);
    {
        TextOutputStream out(path("ZELVANO.LOG").c_str(), TextOutputStream::Mode::Append);
        out << "new" << TextOutputStream::lineEnd;
    }
    EXPECT_EQ(bytes("ZELVANO.LOG"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Appending,
    testing::Values(AppendRow{"emptyFile", "", "new\r\n"},
                    AppendRow{"keepsOldLines", "old\r\n", "old\r\nnew\r\n"},
                    AppendRow{"finalEndOfFileMarkRemoved", "old\r\n\x1A", "old\r\nnew\r\n"},
                    AppendRow{"onlyTheFinalMarkRemoved", "a\x1A\r\n\x1A\x1A",
                              "a\x1A\r\n\x1Anew\r\n"},
                    AppendRow{"markInsideKept", "a\x1A\r\n", "a\x1A\r\nnew\r\n"},
                    AppendRow{"fileOfOnlyTheMark", "\x1A", "new\r\n"}),
    rows::byName);

TEST_F(TextFiles, AppendGoesAfterWhatAnotherWriterAddedMeanwhile) {
    put("ZELVANO.LOG", "old\r\n");
    TextOutputStream out(path("ZELVANO.LOG").c_str(), TextOutputStream::Mode::Append);
    out << "ours" << TextOutputStream::lineEnd;
    // Another writer appends after our stream was opened but before it was closed.
    std::ofstream(path("ZELVANO.LOG"), std::ios::binary | std::ios::app) << "theirs\r\n";
    out.close();
    // The expected order requires our text to land at the end as the file is when written, after
    // the other writer's line.
    EXPECT_EQ(bytes("ZELVANO.LOG"), "old\r\ntheirs\r\nours\r\n");
}

TEST_F(TextFiles, LinkToALogElsewhereIsReadAndAppendedThrough) {
    fs::create_directory(path("elsewhere"));
    put("elsewhere/calls.log", "old\r\n");
    // The link is relative to the directory that holds it.
    fs::create_symlink("elsewhere/calls.log", path("ZELVANO.LOG"));
    {
        TextOutputStream out(path("ZELVANO.LOG").c_str(), TextOutputStream::Mode::Append);
        out << "new" << TextOutputStream::lineEnd;
        out.close();
        EXPECT_FALSE(out.fail());
    }
    // The append must write through the link and leave the link itself a link.
    EXPECT_TRUE(fs::is_symlink(path("ZELVANO.LOG")));
    EXPECT_EQ(bytes("elsewhere/calls.log"), "old\r\nnew\r\n");
    EXPECT_EQ(listedLines(path("ZELVANO.LOG")), (std::vector<std::string>{"old", "new"}));
}

// ---- an append the disk cannot hold ----

// 30 bytes, as a call record is about.
const std::string Record = "02.05.96 09:05:03 Ende. 9 DM\r\n";
// 25 bytes; OldLog is 25 + 24 = 49 bytes.
const std::string NextRecord = "02.05.96 09:07:00 Begin\r\n";
const std::string OldLog = "02.05.96 09:01:00 Begin\r\n02.05.96 09:02:00 Ende\r\n";

struct CutShortAppendRow : rows::Named {
    std::string before;
    // The limit set below is the size of before plus this room.
    rlim_t room; // bytes the file may grow by
    bool fits;
};

class CutShortAppend : public TextFiles, public testing::WithParamInterface<CutShortAppendRow> {
protected:
    // Returns true only when the record was written in full, which shows only after close.
    bool append(const std::string& record) {
        TextOutputStream out(path("ZELVANO.LOG").c_str(), TextOutputStream::Mode::Append);
        out << record.c_str();
        out.close();
        return !out.fail();
    }
};

TEST_P(CutShortAppend, AddsTheWholeRecordOrNothing) {
    const auto& row = GetParam();
    put("ZELVANO.LOG", row.before);
    {
        // Example: fitsExactly allows 49 + 30 = 79 bytes, exactly OldLog plus Record;
        // fitsWhereTheMarkWas starts at 50 bytes with 29 of room, the same 79, which holds only
        // because the mark is dropped first.
        NoRoomToWrite full(row.before.size() + row.room);
        EXPECT_EQ(append(Record), row.fits);
    }
    // On failure the file must be exactly as before, mark included: no part of the record and no
    // removed mark.
    EXPECT_EQ(bytes("ZELVANO.LOG"), row.fits ? OldLog + Record : row.before);

    // Room again: the next record starts on a line of its own.
    EXPECT_TRUE(append(NextRecord));
    // Whatever the failed append met, the next append must leave OldLog, then the record if it
    // fitted, then NextRecord, with any mark gone.
    EXPECT_EQ(bytes("ZELVANO.LOG"), OldLog + (row.fits ? Record : "") + NextRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutShortAppend,
    testing::Values(CutShortAppendRow{"cutShort", OldLog, 10, false},
                    CutShortAppendRow{"cutShortAfterAnEndOfFileMark", OldLog + "\x1A", 10, false},
                    CutShortAppendRow{"roomOnlyWhereTheMarkWas", OldLog + "\x1A", 0, false},
                    CutShortAppendRow{"fitsExactly", OldLog, 30, true},
                    CutShortAppendRow{"fitsWhereTheMarkWas", OldLog + "\x1A", 29, true}),
    rows::byName);

// ---- no file but a FIFO or a device ----

// What a reader of the settings file and the log viewer get from a file.
std::string whatIsRead(const std::string& file) {
    // Reports whether open failed, the five values read, and the lines listedLines finds; the
    // inner block closes the first stream before listedLines opens the file again.
    std::ostringstream seen;
    {
        TextInputStream in(file.c_str());
        seen << "failed at open " << in.fail() << ", values ";
        Values v = Untouched;
        in >> v.limit >> v.a >> v.b >> v.c >> v.d;
        PrintTo(v, &seen);
    }
    seen << ", lines";
    for (const std::string& line : listedLines(file))
        seen << " '" << line << "'";
    return seen.str();
}

enum class Place { Fifo, FifoWithWriter, FifoWithReader, LinkToFifo, DevNull, DevZero };

class NotAFile : public TextFiles {
protected:
    void TearDown() override {
        if (otherEnd_ >= 0)
            close(otherEnd_);
        TextFiles::TearDown();
    }

    // The name the stream is given. A FIFO's other end, where there is one, stays open in this
    // process; a writer has sent a settings text.
    std::string prepare(Place place) {
        // Device paths are used as they are; a FIFO is created in the test directory.
        switch (place) {
        case Place::DevNull:
            return "/dev/null";
        case Place::DevZero:
            return "/dev/zero";
        case Place::LinkToFifo:
            // The link is made before its target exists and points to the FIFO that the recursive
            // call then creates.
            fs::create_symlink("fifo", path("link"));
            prepare(Place::Fifo);
            return path("link");
        default:
            break;
        }
        // Fails the test when the FIFO cannot be made.
        EXPECT_EQ(mkfifo(path("fifo").c_str(), 0666), 0);
        if (place == Place::FifoWithWriter) {
            otherEnd_ = open(path("fifo").c_str(), O_RDWR | O_NONBLOCK); // Linux: never waits
            const std::string settings = "15\r\n1\r\n0\r\n0\r\n1\r\n";
            // The settings text waits in the FIFO's buffer for the stream under test to read it.
            EXPECT_EQ(write(otherEnd_, settings.data(), settings.size()),
                      static_cast<ssize_t>(settings.size()));
        }
        if (place == Place::FifoWithReader)
            otherEnd_ = open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
        return path("fifo");
    }

    // What has been written into the FIFO for its reader.
    std::string sentToReader() const {
        std::string sent;
        char chunk[256];
        // The kept end is non-blocking, so an empty FIFO makes read return -1 at once instead of
        // waiting, which ends the loop.
        for (ssize_t got; (got = read(otherEnd_, chunk, sizeof chunk)) > 0;)
            sent.append(chunk, static_cast<std::size_t>(got));
        return sent;
    }

    // -1 means no end of the FIFO is held open.
    int otherEnd_ = -1;
};

struct ReadPlaceRow : rows::Named {
    Place place;
};

class ReadingNotAFile : public NotAFile, public testing::WithParamInterface<ReadPlaceRow> {};

TEST_P(ReadingNotAFile, ReadsAsAMissingFileAtOnce) {
    // The missing-file result is taken first, in this process, as the expected text.
    const std::string missing = whatIsRead(path("missing"));
    const std::string name = prepare(GetParam().place);
    // Run in a child so that a read that blocks on a FIFO or never ends on /dev/zero gives no
    // result instead of stalling the suite.
    const auto seen = child::run([&] { return whatIsRead(name); });
    ASSERT_TRUE(seen.has_value()) << "the read hung, ran out of memory or crashed";
    EXPECT_EQ(*seen, missing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingNotAFile,
                         testing::Values(ReadPlaceRow{"fifoWithoutWriter", Place::Fifo},
                                         ReadPlaceRow{"fifoWithWriter", Place::FifoWithWriter},
                                         ReadPlaceRow{"linkToFifo", Place::LinkToFifo},
                                         ReadPlaceRow{"devNull", Place::DevNull},
                                         ReadPlaceRow{"devZero", Place::DevZero}),
                         rows::byName);

struct WritePlaceRow : rows::Named {
    Place place;
    TextOutputStream::Mode mode;
};

class WritingNotAFile : public NotAFile, public testing::WithParamInterface<WritePlaceRow> {};

TEST_P(WritingNotAFile, WritesNothingAndFails) {
    // The FIFO is prepared in this process so that its kept end outlives the child.
    const std::string name = prepare(GetParam().place);
    const auto mode = GetParam().mode;
    const auto seen = child::run([&] {
        TextOutputStream out(name.c_str(), mode);
        out << "15" << TextOutputStream::lineEnd;
        out.close();
        return std::string(out.fail() ? "failed" : "written");
    });
    ASSERT_TRUE(seen.has_value()) << "the write hung or crashed";
    // Every row expects the write to fail, with or without a reader.
    EXPECT_EQ(*seen, "failed");
    // The FIFO must still be a FIFO, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(path("fifo")));
    if (otherEnd_ >= 0) {
        // Nothing written may reach a reader of the FIFO.
        EXPECT_EQ(sentToReader(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritingNotAFile,
    testing::Values(
        WritePlaceRow{"settingsToFifoWithoutReader", Place::Fifo, TextOutputStream::Mode::Write},
        WritePlaceRow{"logToFifoWithoutReader", Place::Fifo, TextOutputStream::Mode::Append},
        WritePlaceRow{"settingsToFifoWithReader", Place::FifoWithReader,
                      TextOutputStream::Mode::Write},
        WritePlaceRow{"logToFifoWithReader", Place::FifoWithReader, TextOutputStream::Mode::Append},
        WritePlaceRow{"logThroughLinkToFifo", Place::LinkToFifo, TextOutputStream::Mode::Append}),
    rows::byName);

// ---- a file size limit, with SIGXFSZ at its default as a user's ulimit -f leaves it ----

struct OverTheLimitRow : rows::Named {
    TextOutputStream::Mode mode;
    std::string before;
    std::string text;
    rlim_t limit;
};

class OverTheLimit : public TextFiles, public testing::WithParamInterface<OverTheLimitRow> {};

TEST_P(OverTheLimit, FailsLikeAFullDiskAndKeepsTheFile) {
    const auto& row = GetParam();
    put("file", row.before);
    const std::string name = path("file");
    const auto seen = child::run([&] {
        // With SIGXFSZ at its default, passing the limit would kill the child unless the stream
        // guards against the signal.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lowered{};
        getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = row.limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
        TextOutputStream out(name.c_str(), row.mode);
        out << row.text.c_str();
        out.close();
        // std::signal returns the previous disposition, so this shows whether the stream left
        // SIGXFSZ at its default.
        const bool signalRestored = std::signal(SIGXFSZ, SIG_DFL) == SIG_DFL;
        return std::string(out.fail() ? "failed" : "written") +
               (signalRestored ? "" : ", SIGXFSZ left changed");
    });
    ASSERT_TRUE(seen.has_value()) << "the write was killed, hung or crashed";
    EXPECT_EQ(*seen, "failed");
    // The file must keep its old bytes whether the new text was shorter or longer than them.
    EXPECT_EQ(bytes("file"), row.before);
}

// In settingsCutShort the new 16 bytes are shorter than the old 25 but exceed the limit of 10;
// logAlreadyPastTheLimit starts 49 bytes into a limit of 20; markPastTheLimitKept has a 6-byte
// file with a limit of 4 and expects its mark to stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverTheLimit,
    testing::Values(
        OverTheLimitRow{"settingsCutShort", TextOutputStream::Mode::Write,
                        "00000000042\r\n0\r\n0\r\n0\r\n1\r\n", "42\r\n0\r\n0\r\n0\r\n1\r\n", 10},
        OverTheLimitRow{"recordCutShort", TextOutputStream::Mode::Append, OldLog, Record, 60},
        OverTheLimitRow{"recordOverTheMarkCutShort", TextOutputStream::Mode::Append,
                        OldLog + "\x1A", Record, 60},
        OverTheLimitRow{"markPastTheLimitKept", TextOutputStream::Mode::Append, "abc\r\n\x1A",
                        "new\r\n", 4},
        OverTheLimitRow{"logAlreadyPastTheLimit", TextOutputStream::Mode::Append, OldLog, Record,
                        20}),
    rows::byName);

// ---- a line longer than the memory can hold ----

// A log of a short line, a line of a gigabyte that is a hole in the file (NUL bytes, no disk),
// and another short line, read in a process that may map a quarter of that.
TEST_F(TextFiles, ALineTheMemoryCannotHoldKeepsItsStartAndEndsTheRead) {
    // Skipped where running out of memory does not surface as an exception the stream can handle.
    if (!child::outOfMemoryThrows)
        GTEST_SKIP() << "running out of memory ends a sanitized program";
    // 2^30 bytes, 1073741824.
    constexpr std::size_t Hole = 1u << 30;
    put("log", "first\r\n");
    const std::string name = path("log");
    // Extends the 7 bytes of "first\r\n" by the hole, which reads back as NUL bytes.
    fs::resize_file(name, 7 + Hole);
    // Ends the NUL line with CR LF and adds a short last line.
    std::ofstream(name, std::ios::binary | std::ios::app) << "\r\nlast\r\n";
    const auto seen = child::run(
        [&] {
            TextInputStream in(name.c_str());
            std::string first, held, after;
            in.getLine(first);
            // The gigabyte line must end the read with false; held must keep a non-empty prefix of
            // NULs shorter than the whole line.
            const bool ended = !in.getLine(held);
            const bool start = !held.empty() && held.size() < Hole &&
                               held.find_first_not_of('\0') == std::string::npos;
            // Nothing more may be read after that, neither a full line nor a partial one.
            const bool more = in.getLine(after) || !after.empty();
            std::ostringstream out;
            out << first << "; ended " << ended << ", its start held " << start << ", failed "
                << in.fail() << "; more " << more;
            return out.str();
        },
        {.seconds = 60, .memoryHeadroom = 256u << 20});
    ASSERT_TRUE(seen.has_value()) << "the read ran out of memory and ended the process";
    EXPECT_EQ(*seen, "first; ended 1, its start held 1, failed 1; more 0");
}

} // namespace
