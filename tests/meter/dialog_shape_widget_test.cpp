// What the Setup, View Logfile and About dialogs share: each shows itself, focused, when built;
// its OK ends the modal run with 211; it consumes no command but its own buttons'.
#include "AboutDialog.h"
#include "IFrameWindow.h"
#include "LogViewDialog.h"
#include "SetupDialog.h"
#include "TempDirectory.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

template <class Dialog> struct Title;
template <> struct Title<SetupDialog> { static constexpr const char* text = "Setup"; };
template <> struct Title<LogViewDialog> { static constexpr const char* text = "View Logfile"; };
template <> struct Title<AboutDialog> { static constexpr const char* text = "Copyright"; };

template <class Dialog> class DialogShape : public ::testing::Test {
protected:
    TempDirectory directory; // the log view reads the current directory
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
};

using Dialogs = ::testing::Types<SetupDialog, LogViewDialog, AboutDialog>;
TYPED_TEST_SUITE(DialogShape, Dialogs);

TYPED_TEST(DialogShape, ShowsItselfFocusedWhenBuilt) {
    TypeParam dialog(&this->owner);
    EXPECT_EQ(frameView(dialog).title, Title<TypeParam>::text);
    EXPECT_TRUE(frameView(dialog).visible);
    processEvents(); // activation arrives from the window system
    EXPECT_TRUE(dialog.hasFocus());
}

TYPED_TEST(DialogShape, OkEndsTheModalRunWith211) {
    TypeParam dialog(&this->owner);
    whenModal([](Modal& m) { m.click(OkButtonId); });
    EXPECT_EQ(dialog.showModally(), OkButtonId);
    EXPECT_EQ(pendingModalHandlers(), 0);
}

TYPED_TEST(DialogShape, OtherCommandsAreNotConsumed) {
    TypeParam dialog(&this->owner);
    bool consumed = true;
    whenModal([&consumed](Modal& m) {
        IEvent event(m.frame(), WM_COMMAND, DID_OK);
        consumed = m.frame()->dispatch(event);
        // Unconsumed, it reaches the frame's default processing, which dismisses with its id.
        if (frameView(*m.frame()).visible)
            m.click(OkButtonId);
    });
    EXPECT_EQ(dialog.showModally(), DID_OK);
    EXPECT_FALSE(consumed);
}

} // namespace
