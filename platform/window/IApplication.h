#pragma once

// The application: its message loop. The toolkit is set up on first use; on a machine where it
// cannot open a display the process ends with a one-line message and exit code 1.
class IApplication {
public:
    static IApplication& current();
    // Dispatches events until the main window has been closed.
    void run();

private:
    IApplication() = default;
};

struct IAnchorBlockHandle {
    unsigned long value = 1;
};

class ICurrentThread {
public:
    IAnchorBlockHandle anchorBlock() const { return {}; }
};

class IThread {
public:
    static ICurrentThread& current();
};
