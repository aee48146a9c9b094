/*
 * Checks the About dialog built on a frame with no dialog resource: its title, that it shows
 * itself and takes the focus, the version text in red, the highlighted Ok button and the icon, the
 * four notice lines, and that a click on Ok in a queued modal handler ends showModally with the Ok
 * id.
 */
#include "AboutDialog.h"
#include "IFrameWindow.h"
#include "Testing.h"
#include "zelvano.h"

#include <gtest/gtest.h>

using namespace platform::testing;

namespace {

class AboutDialogTest : public ::testing::Test {
protected:
    IFrameWindow owner{IResourceId(1), IFrameWindow::noDialogResource};
};

TEST_F(AboutDialogTest, ShowsTheVersionInRedAndOkHighlighted) {
    AboutDialog dialog(&owner);
    EXPECT_EQ(frameView(dialog).title, "Copyright");
    EXPECT_TRUE(frameView(dialog).visible);
    processEvents(); // activation arrives from the window system
    EXPECT_TRUE(dialog.hasFocus());

    ControlView version = view(dialog, VersionTextId);
    EXPECT_EQ(version.text, "Zelvano 1.01");
    EXPECT_EQ(version.foreground, IColor(255, 0, 0));

    ControlView ok = view(dialog, OkButtonId);
    EXPECT_EQ(ok.text, "Ok");
    EXPECT_TRUE(ok.highlighted);

    ControlView icon = view(dialog, AboutIconId);
    EXPECT_EQ(icon.kind, "icon");
    EXPECT_TRUE(icon.visible);
}

TEST_F(AboutDialogTest, ShowsFourNoticeLines) {
    AboutDialog dialog(&owner);
    // Ids 402 to 405 are taken as the notice lines; each must be a static control with some text,
    // and a failure prints the id of the line at fault.
    for (unsigned long id = 402; id <= 405; ++id) {
        ControlView line = view(dialog, id);
        EXPECT_EQ(line.kind, "static") << id;
        EXPECT_FALSE(line.text.empty()) << id;
    }
}

TEST_F(AboutDialogTest, OkStaysHighlightedWhileItRuns) {
    AboutDialog dialog(&owner);
    whenModal([](Modal& m) {
        // Still highlighted while the user looks at it.
        EXPECT_TRUE(view(*m.frame(), OkButtonId).highlighted);
        m.click(OkButtonId);
    });
    EXPECT_EQ(dialog.showModally(), OkButtonId);
    // No handler is left queued, so the dialog's modal run took the one queued by whenModal.
    EXPECT_EQ(pendingModalHandlers(), 0);
}

} // namespace
