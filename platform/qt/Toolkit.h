#pragma once

// The toolkit's start and its loop: set up on first use, with the layer's style and input gate.

namespace platform::detail {

// Starts the toolkit unless it runs; on a machine where it cannot open a display the process
// ends with a one-line message and exit code 1.
void ensureToolkit();
// Runs the application's loop until quitApplication.
void runApplicationLoop();
// Ends the application's loop, and the modal loops inside it.
void quitApplication();

} // namespace platform::detail
