#include "CallLog.h"
#include "ChildProcess.h"
#include "IFrameWindow.h"
#include "LogViewDialog.h"
#include "NamedRow.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform::testing;
using Lines = std::vector<std::string>;

namespace {

// Each test reads the log of a directory of its own: tests run in parallel processes.
class LogViewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelvano-logview-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    static void writeLog(const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
        std::ofstream(logFileName, std::ios::binary | std::ios::out | mode) << bytes;
    }
    Lines listed() {
        LogViewDialog dialog(&owner);
        return view(dialog, LogListId).items;
    }

    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};

private:
    std::filesystem::path dir_, previous_;
};

struct FileRow : rows::Named {
    std::optional<std::string> bytes; // none: no log file at all
    Lines entries;
};

class LogViewDialogFile : public LogViewDialogTest,
                          public ::testing::WithParamInterface<FileRow> {};

TEST_P(LogViewDialogFile, ListsEachNonEmptyLineInFileOrder) {
    if (GetParam().bytes)
        writeLog(*GetParam().bytes);
    EXPECT_EQ(listed(), GetParam().entries);
}

const std::string longLine(20000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rows, LogViewDialogFile,
    ::testing::Values(
        FileRow{"NoFile", std::nullopt, {}}, FileRow{"EmptyFile", "", {}},
        FileRow{"OnlyLineEnds", "\r\n\n\r\n\n", {}},
        FileRow{"EmptyLinesBetweenRecords",
                "first\r\n\r\n\r\nsecond\r\n\nthird\r\n",
                {"first", "second", "third"}},
        FileRow{"CrLfEndsLeaveNoCr", "a b\r\nc\rd\r\n", {"a b", "cd"}},
        FileRow{"BlanksKept", "   \r\n  lead and trail  \r\n", {"   ", "  lead and trail  "}},
        FileRow{"LastLineWithoutLineEnd", "one\r\ntwo", {"one", "two"}},
        FileRow{"VeryLongLine",
                "short\r\n" + longLine + "\r\nafter\r\n",
                {"short", longLine, "after"}}),
    rows::byName);

TEST_F(LogViewDialogTest, OpeningAgainReadsRecordsAddedMeanwhile) {
    writeLog("first\r\n");
    EXPECT_EQ(listed(), (Lines{"first"}));
    writeLog("second\r\n", std::ios::app);
    EXPECT_EQ(listed(), (Lines{"first", "second"}));
}

TEST_F(LogViewDialogTest, UnreadableLogListsNothing) {
    // A directory opens but cannot be read, whoever runs the test.
    std::filesystem::create_directory(logFileName);
    EXPECT_EQ(listed(), Lines{});
}

TEST_F(LogViewDialogTest, ShowsItselfFilledWhenBuilt) {
    writeLog("record\r\n");
    LogViewDialog dialog(&owner);
    EXPECT_EQ(frameView(dialog).title, "View Logfile");
    EXPECT_TRUE(frameView(dialog).visible);
    processEvents(); // activation arrives from the window system
    EXPECT_TRUE(dialog.hasFocus());
    EXPECT_TRUE(view(dialog, LogListId).visible);
}

// A log whose middle line runs on for a gigabyte of NUL bytes (a hole in the file, no disk),
// opened in a process that may map only a quarter of that more: the dialog opens and shows itself
// with what could be read, the first line and the long line's start as far as a list entry holds
// it (a NUL byte ends it), and can be run and closed. In a process of its own.
TEST_F(LogViewDialogTest, ALineTheMemoryCannotHoldIsListedByItsStart) {
    if (!child::outOfMemoryThrows)
        GTEST_SKIP() << "running out of memory ends a sanitized program";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string head = "first\r\nthe start";
    writeLog(head);
    std::filesystem::resize_file(logFileName, head.size() + (1u << 30));
    writeLog("\r\nlast\r\n", std::ios::app);
    EXPECT_EXIT(
        {
            child::capMemory(256u << 20);
            auto* dialog = new LogViewDialog(&owner);
            processEvents();
            child::liftMemoryCap(); // to look at what the list holds
            std::string listed;
            for (const std::string& item : view(*dialog, LogListId).items)
                listed += "[" + item + "]";
            std::fprintf(stderr, "listed %s\n", listed.c_str());
            whenModal([](Modal& modal) { modal.click(OkButtonId); });
            dialog->showModally();
            delete dialog;
            processEvents();
            std::fprintf(stderr, "closed\n");
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "listed \\[first\\]\\[the start\\]\nclosed");
}

} // namespace
