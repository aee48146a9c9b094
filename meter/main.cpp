#include "IApplication.h"
#include "MeterWindow.h"
#include "zelvano.h"

// The command line is ignored.
int main(int, char*[]) {
    {
        MeterWindow meter(MainDialogId);
        meter.setIcon(MainIconId);
        meter.addToWindowList();
        meter.setFocus();
        meter.show();
        IApplication::current().run();
    } // the destructor writes the settings file
    return 0;
}
