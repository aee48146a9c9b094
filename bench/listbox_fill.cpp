// Measures filling a list box with many short lines and showing it.
//   listbox_fill [LINES]
#include "Controls.h"
#include "IFrameWindow.h"
#include "Testing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Defaults to one million lines; text that strtol cannot parse gives 0, so nothing is added and
// only an empty list is timed.
int main(int argc, char* argv[]) {
    const long lines = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    using Clock = std::chrono::steady_clock;
    IFrameWindow owner(0, IFrameWindow::noDialogResource);
    IFrameWindow dialog(300, IWindow::desktopWindow(), &owner);
    IListBox list(301, &dialog);
    // Every line is built and stored before the clock starts, so string building stays out of the
    // add time; the line for i = 42 ends in "City 42".
    std::vector<std::string> text;
    text.reserve(static_cast<std::size_t>(lines));
    for (long i = 0; i < lines; ++i)
        text.push_back("2.5.1996 09:05:03 Begin des Verbindung in Zone : City " +
                       std::to_string(i));
    // Three readings split the run: start to added covers the add calls alone, and added to shown
    // covers the event processing after them.
    const auto start = Clock::now();
    for (const std::string& line : text)
        list.add(IListBox::end, line.c_str());
    const auto added = Clock::now();
    platform::testing::processEvents(); // the batch reaches the view, which lays out and paints
    const auto shown = Clock::now();
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("lines %ld add %.0f ms show %.0f ms total %.0f ms count %lu\n", lines,
                ms(added - start), ms(shown - added), ms(shown - start), list.count());
    return 0;
}
